/*
 * Replaces text elements by groups of single-line <text> elements whose line breaks and positions
 * are already settled. Typesetter::text() takes the layout attributes off the node, has wrap()
 * break the content with Pango, checks the height, and places the lines. caption() builds a
 * two-frame clip on top of that, running text() once per language. Both work on their own copy of
 * the node, and attributes that they do not use stay on the result.
 */
#include "art/typesetter.h"

#include <fmt/core.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "art/values.h"

namespace mirabont::art {
namespace {

constexpr double kSmallestCaption = 26;
/// Japanese glyphs fill their square, so they look larger than Garamond of the same size.
constexpr double kJapaneseScale = 0.8;
/// From the middle of a line down to its baseline, in font sizes.
constexpr double kSerifBaseline = 0.27;
constexpr double kSansBaseline = 0.37;

using FontDescription = std::unique_ptr<PangoFontDescription, void (*)(PangoFontDescription*)>;

struct Style {
  std::string family;
  double size = 0;
  int weight = 0;
  bool italic = false;
};

// Pango quietly falls back to another installed font for a character that the requested ones lack,
// so the font of each run is looked at. Offsets are in bytes, which is why they can cut the text
// directly.
void requireOwnFonts(const PangoLayoutLine& line, std::string_view text) {
  for (const GSList* run = line.runs; run; run = run->next) {
    const PangoItem& item = *static_cast<PangoGlyphItem*>(run->data)->item;
    const FontDescription font(pango_font_describe(item.analysis.font),
                               pango_font_description_free);
    // The family name belongs to the description, so `font` has to outlive this view.
    const std::string_view family = pango_font_description_get_family(font.get());
    if (!family.starts_with("EB Garamond") && !family.starts_with("M PLUS")) {
      throw ArtError(fmt::format("the fonts lack \"{}\"", text.substr(item.offset, item.length)));
    }
  }
}

std::vector<std::string> wrap(PangoContext* context, const std::string& text, const Style& style,
                              double width) {
  const FontDescription font(pango_font_description_new(), pango_font_description_free);
  pango_font_description_set_family(font.get(), style.family.c_str());
  // An absolute size is in device units rather than points, so no screen resolution enters into
  // it.
  pango_font_description_set_absolute_size(font.get(), style.size * PANGO_SCALE);
  pango_font_description_set_weight(font.get(), static_cast<PangoWeight>(style.weight));
  if (style.italic) pango_font_description_set_style(font.get(), PANGO_STYLE_ITALIC);

  const std::shared_ptr<PangoLayout> layout(pango_layout_new(context), g_object_unref);
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_width(layout.get(), pango_units_from_double(width));
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
    throw ArtError(fmt::format("the fonts lack a glyph of \"{}\"", text));
  }
  int widest = 0;
  pango_layout_get_pixel_size(layout.get(), &widest, nullptr);
  // Pango breaks between words here, so a single long word can stick out of the width. The one
  // unit of slack allows for rounding to whole pixels.
  if (widest > width + 1) throw ArtError(fmt::format("\"{}\" is too wide for its box", text));

  std::vector<std::string> lines;
  for (GSList* item = pango_layout_get_lines_readonly(layout.get()); item; item = item->next) {
    const auto& line = *static_cast<PangoLayoutLine*>(item->data);
    requireOwnFonts(line, text);
    // The lines belong to the layout, so their text is copied out. Trimming drops the blank at a
    // break.
    lines.emplace_back(trimmed(std::string_view(text).substr(line.start_index, line.length)));
  }
  return lines;
}

/// The element's text on one line, with "|" turned into a forced break.
std::string contentOf(const Node& node) {
  std::string text;
  for (const NodePtr& child : node.children) {
    // Runs of blanks and newlines in the source shrink to one space.
    for (const auto& word : split(child->text)) text += (text.empty() ? "" : " ") + word;
  }
  std::ranges::replace(text, '|', '\n');
  return text;
}

}  // namespace

Typesetter::Typesetter()
    : context_(pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref) {
  // Fractional advances are kept, so that measured widths are not snapped to whole pixels.
  pango_context_set_round_glyph_positions(context_.get(), false);
}

Node Typesetter::text(Node node) const {
  // The layout attributes are taken rather than read, because checkSvg() knows none of them.
  // font-style is SVG and stays on the group.
  const Rect box = toRect(node.require("box"));
  node.take("box");
  const bool serif = node.take("font").value_or("serif") == "serif";
  const Style style{.family = serif ? "EB Garamond 12, M PLUS 1" : "M PLUS 1",
                    .size = toNumber(node.take("size").value_or("34")),
                    .weight = static_cast<int>(toNumber(node.take("weight").value_or("400"))),
                    .italic = node.get("font-style") == "italic"};
  const double pitch = style.size * toNumber(node.take("line").value_or(serif ? "1.15" : "1.4"));
  const std::string align = node.take("align").value_or("middle");
  const bool from_top = node.take("valign") == "top";

  const std::string content = contentOf(node);
  const auto lines = wrap(context_.get(), content, style, box.width);
  // From the middle of the first line to that of the last. A layout has at least one line, even
  // for empty text, so the subtraction cannot wrap round.
  const double spread = pitch * static_cast<double>(lines.size() - 1);
  // Three serif lines of size 34 have a pitch of 39.1 and need 78.2 + 34 = 112.2 units. The small
  // margin absorbs floating-point error.
  if (spread + style.size > box.height + 0.01) {
    throw ArtError(fmt::format("\"{}\" takes {} line(s), {:.0f} units, and overflows its box",
                               content, lines.size(), spread + style.size));
  }

  node.tag = "g";
  node.children.clear();
  node.set("font-family", serif ? "'EB Garamond 12', 'M PLUS 1'" : "'M PLUS 1'");
  node.set("font-size", numberText(style.size));
  node.set("font-weight", std::to_string(style.weight));
  node.set("text-anchor", align);
  const double x = align == "start" ? box.x : align == "end" ? box.right() : box.centre().x;
  // Finds the middle of the first line, then goes down to its baseline. Those three lines in a box
  // from y = 0 with height 120 start at 60 - 39.1 + 9.18 = 30.08.
  double y = (from_top ? box.y + style.size / 2 : box.centre().y - spread / 2) +
             style.size * (serif ? kSerifBaseline : kSansBaseline);
  for (const auto& line : lines) {
    node.children.push_back(seal({.tag = "text",
                                  .attributes = {{"x", numberText(x)}, {"y", numberText(y)}},
                                  .children = {seal({.text = line})}}));
    y += pitch;
  }
  return node;
}

Node Typesetter::caption(Node node) const {
  const std::string ja = node.require("ja"), en = node.require("en");
  node.take("ja");
  node.take("en");
  const double size = toNumber(node.get("size", "34"));
  // By default 34 gives 27 for Japanese, and 30 gives 26, since 24 would be under the minimum. An
  // explicit ja-size gets no such lift and is refused below.
  const double ja_size = toNumber(node.take("ja-size").value_or(
      numberText(std::max(kSmallestCaption, std::round(size * kJapaneseScale)))));
  if (std::min(size, ja_size) < kSmallestCaption) throw ArtError("a caption is under 26 units");

  // Placing and timing belong to the clip; all else is the style of its text.
  Node clip{.tag = "g", .location = node.location};
  // These attributes must leave the node: text() would keep a transform on the group of each
  // language, and it would apply a second time inside the clip.
  std::erase_if(node.attributes, [&clip](const auto& attribute) {
    const bool outer = isMarkup(attribute.first) || attribute.first == "transform";
    if (outer) clip.attributes.push_back(attribute);
    return outer;
  });
  clip.set("clip:name", "language_mc");
  clip.set("clip:frames", "ja en");

  // The label is set after text() has built the group, and ties it to the one frame of that name.
  const auto addFrame = [&](const char* label, const std::string& content, Node style) {
    style.children = {seal({.text = content})};
    Node lines = text(std::move(style));
    lines.set("clip:on", label);
    clip.children.push_back(seal(std::move(lines)));
  };
  // A copy, as the node itself is given away to the English frame at the end. The Japanese loses
  // any italics and is set in weight 500 unless told otherwise.
  Node japanese = node;
  japanese.set("font", "sans");
  japanese.set("size", numberText(ja_size));
  japanese.set("weight", node.get("weight", "500"));
  japanese.take("font-style");
  addFrame("ja", ja, std::move(japanese));
  addFrame("en", en, std::move(node));
  return clip;
}

}  // namespace mirabont::art
