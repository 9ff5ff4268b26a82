/*
 * Checks one SVG element against fixed word lists and throws ArtError at the first thing that does
 * not pass. checkSvg() tests the tag, hands the attributes one by one to checkAttribute(), then
 * looks for text among the children. checkAttribute() uses the lists to choose how a value is
 * read, and path data goes on to checkPath(). Children are not descended into, so a caller has to
 * come back for them.
 */
#include "art/svg_check.h"

#include <fmt/core.h>

#include <cctype>
#include <charconv>
#include <set>

#include "art/values.h"

namespace mirabont::art {
namespace {

class Words {
 public:
  explicit Words(std::string_view list) {
    for (auto& word : split(list)) words_.insert(std::move(word));
  }
  bool has(const std::string& word) const { return words_.contains(word); }

 private:
  std::set<std::string> words_;
};

// Not feDropShadow: librsvg 2.54 draws nothing at all for an element that uses it.
const Words kElements(
    "g use path rect circle ellipse line polyline polygon text tspan linearGradient radialGradient "
    "stop pattern clipPath mask filter feGaussianBlur feOffset feColorMatrix feMerge feMergeNode "
    "feComposite feFlood feBlend feTurbulence feDisplacementMap feMorphology");
const Words kColours("fill stroke color stop-color flood-color");
const Words kSizes("width height r rx ry stroke-width font-size");
const Words kNumbers(
    "x y x1 y1 x2 y2 cx cy fx fy dx dy offset opacity fill-opacity stroke-opacity stop-opacity "
    "flood-opacity stroke-dashoffset stroke-miterlimit letter-spacing");
const Words kTransforms("transform gradientTransform patternTransform");
const Words kOthers(
    "href d points fill-rule clip-rule clip-path mask filter stroke-linecap stroke-linejoin "
    "stroke-dasharray paint-order font-family font-weight font-style text-anchor gradientUnits "
    "spreadMethod patternUnits patternContentUnits viewBox clipPathUnits maskUnits filterUnits "
    "maskContentUnits color-interpolation-filters in in2 result stdDeviation type values operator "
    "mode k1 k2 k3 k4 baseFrequency numOctaves seed scale xChannelSelector yChannelSelector radius "
    "clip:name clip:class clip:frames clip:on clip:off clip:keys clip:pivot clip:play clip:stops "
    "clip:crop clip:detail");
// Tested before the other lists, so "width" is refused on a group although kSizes knows it, while
// "x" and "y" are absent here and pass.
const Words kGroupLess("width height r rx ry cx cy d points");

// The two tables run in parallel, so a new letter needs its count at the same index. Case is
// ignored. -1 means that the character is no command, while 0 is the answer for "z".
int argumentCount(char command) {
  constexpr std::string_view kCommands = "zhvmltsqca";
  constexpr int kCounts[] = {0, 1, 1, 2, 2, 2, 4, 4, 6, 7};
  const auto index = kCommands.find(static_cast<char>(std::tolower(command)));
  return index == kCommands.npos ? -1 : kCounts[index];
}

void checkPath(std::string_view path) {
  char command = 0;
  int count = 0;
  const char* at = path.data();
  const char* const end = at + path.size();
  const auto fail = [&] {
    const auto done = static_cast<std::size_t>(at - path.data());
    throw ArtError(fmt::format("bad path data after \"{}\"",
                               path.substr(0, done).substr(done > 40 ? done - 40 : 0)));
  };
  const auto finishCommand = [&] {
    const int needed = command ? argumentCount(command) : 0;
    // Arguments may repeat without a new letter: "M 0 0 10 10" has 4, a multiple of 2, and passes,
    // while "L 1 2 3" fails. Numbers before the first letter fail too, as nothing is there to need
    // them.
    if (needed == 0 ? count > 0 : count == 0 || count % needed != 0) fail();
  };
  while (at < end) {
    // The two flags of an arc are single digits that may stand unseparated, so from_chars() must
    // not see them: in "a5 5 0 0110 10" the counts 3 and 4 take 0 and 1, which leaves 10 for x.
    const bool arc_flag = std::tolower(command) == 'a' && (count % 7 == 3 || count % 7 == 4);
    // from_chars() refuses a leading plus, so it is skipped like a separator.
    if (std::isspace(*at) || *at == ',' || *at == '+') {
      ++at;
    } else if (argumentCount(*at) >= 0) {
      finishCommand();
      if (!command && std::tolower(*at) != 'm') fail();
      command = *at++;
      count = 0;
    } else if (arc_flag) {
      if (*at != '0' && *at != '1') fail();
      ++at, ++count;
    } else {
      double value = 0;
      const auto parsed = std::from_chars(at, end, value);
      if (parsed.ec != std::errc{}) fail();
      at = parsed.ptr, ++count;
    }
  }
  finishCommand();
}

void checkAttribute(const Node& node, const std::string& name, std::string_view value) {
  if ((node.tag == "g" || node.tag == "use") && kGroupLess.has(name)) {
    throw ArtError("is neither a parameter nor an attribute of a group");
  } else if (kColours.has(name)) {
    const bool named = value == "none" || value == "currentColor" || value.starts_with("url(");
    // Called for its parsing alone, which throws for anything but #rgb or #rrggbb; the blend is
    // dropped.
    if (!named) mixColours(value, value, 0);
  } else if (kSizes.has(name) || kNumbers.has(name)) {
    if (value.ends_with('%')) value.remove_suffix(1);
    // The number is read first, so malformed text throws for both lists. Zero passes.
    if (toNumber(value) < 0 && kSizes.has(name)) throw ArtError("is negative");
  } else if (kTransforms.has(name)) {
    if (!toMatrix(value).invertible()) throw ArtError("flattens everything to nothing");
  } else if (name == "d") {
    checkPath(value);
  } else if (name == "font-family") {
    // Without its quotes, a name that ends in a number silently gets some other font.
    if (!value.starts_with("'EB Garamond 12'") && value != "'M PLUS 1'") {
      throw ArtError("must be 'EB Garamond 12' or 'M PLUS 1', with the quotes");
    }
  } else if (!kOthers.has(name)) {
    // Names in kOthers get through with their values unread.
    throw ArtError("is neither a parameter nor a known attribute");
  }
}

}  // namespace

void checkSvg(const Node& node) {
  if (!kElements.has(node.tag)) throw ArtError(fmt::format("<{}> cannot be drawn", node.tag));
  for (const auto& [name, value] : node.attributes) {
    try {
      checkAttribute(node, name, value);
    } catch (const ArtError& error) {
      throw ArtError(fmt::format("{}: {}", name, error.what()));
    }
  }
  if (node.tag == "text" || node.tag == "tspan") return;
  for (const NodePtr& child : node.children) {
    if (child->tag.empty()) throw ArtError(fmt::format("stray text \"{}\"", trimmed(child->text)));
  }
}

}  // namespace mirabont::art
