/*
 * Turns a page's HTML and the picture files that have come for it into a strip of pixels, with its
 * title, links and picture references. renderPage() has boundedPage() check and rewrite the
 * source; HtmlPage then runs litehtml, whose callbacks collect draws instead of painting, and
 * paintStrip() paints those in order. Pictures are not fetched here: the view names them, and a
 * later request brings their files. Font files sit in one static table, which readFonts() fills
 * before the process is confined.
 */
#include "web/page/html_page.h"

#include <fmt/core.h>
#include <fontconfig/fontconfig.h>
#include <gumbo.h>
#include <litehtml/litehtml.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "desktop/image.h"
#include "desktop/renderer.h"
#include "web/page/image_file.h"
#include "web/page/text_font.h"

namespace mirabont {
namespace {

/// Text is drawn this much finer than it is laid out, to stay sharp on large screens.
constexpr int kFineness = 2;
// In layout units, before kFineness: a style that asks for 500 gets 200, which is opened as a font
// of 400 pixels.
constexpr int kLargestFont = 200;
// In layout units too. A longer run is left out by draw_text() before a bitmap is made for it.
constexpr int kLongestRun = 2000;
constexpr std::size_t kMostFonts = 64;
constexpr std::size_t kMostLinks = 2000;

// Far beyond any header strip, and far below what litehtml's recursion or its tables could bear.
constexpr int kDeepest = 100;
constexpr int kDeepestTables = 8;
constexpr int kMostElements = 20000;
/// What a first look at the tags may find open at once, before the page is parsed: the parser
/// takes time in proportion to it for every tag.
constexpr int kMostOpen = 400;
constexpr long kWidestSpan = 100;
// withStretchesBounded() writes this number out as text, so the two must be changed together.
constexpr double kLongestLength = 99999;

constexpr char kDefaultStyles[] = R"(
  html, body, div, p, h1, h2, h3, ul, li, center { display: block }
  head, title, style, script, meta, link { display: none }
  html { display: block !important; height: 100%; background: #fff }
  body { margin: 8px }  center { text-align: center }
  b, strong, h1, h2, h3 { font-weight: bold }  i, em { font-style: italic }
  a { color: #35608f; text-decoration: underline }  img { display: inline-block }  br { display: block }
  table { display: table }  tbody { display: table-row-group }  tr { display: table-row }
  td, th { display: table-cell; vertical-align: middle })";

/// The only faces a page can have, by the names it may give them; any other name is the first.
constexpr std::pair<std::string_view, const char*> kFaces[] = {
    {"m plus 1", "M PLUS 1"},       {"sans-serif", "M PLUS 1"},
    {"eb garamond", "EB Garamond"}, {"eb garamond 12", "EB Garamond"},
    {"serif", "EB Garamond"},       {"m plus 1 code", "M PLUS 1 Code"},
    {"monospace", "M PLUS 1 Code"}};

Rect toRect(const litehtml::position& p) {
  return {1.0 * p.x, 1.0 * p.y, 1.0 * p.width, 1.0 * p.height};
}

/// The face that a CSS list of families comes to: its first known name, else the default.
const char* faceOf(std::string_view families) {
  while (!families.empty()) {
    const auto comma = families.find(',');
    // Quotes, outer blanks and capitals are taken off before comparing. For "Foo", Serif the first
    // name becomes foo, which is unknown, and the second becomes serif, which gives EB Garamond.
    std::string name(families.substr(0, comma));
    std::erase_if(name, [](char c) { return c == '"' || c == '\''; });
    const auto first = name.find_first_not_of(" \t"), last = name.find_last_not_of(" \t");
    name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [known, face] : kFaces) {
      if (name == known) return face;
    }
    families.remove_prefix(comma == std::string_view::npos ? families.size() : comma + 1);
  }
  return kFaces[0].second;
}

struct FontFile {
  std::string bytes;
  long index = 0;
};

// The whole file, or an empty string if it cannot be read, is empty or has 64 MiB or more. The
// size is found by seeking to the end, so the stream must go back to the start before it is read.
std::string readWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::streamoff>(in.tellg());
  if (!in || size <= 0 || size >= (64 << 20)) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  return in.read(bytes.data(), size) ? bytes : std::string();
}

FontFile findFontFile(const char* face, bool bold) {
  using Pattern = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;
  // Fontconfig answers with the nearest font it has, so a face that is not installed comes back as
  // another one rather than as a failure. The two substitution calls have to come before the
  // match, which relies on the pattern they complete.
  const Pattern wanted(
      FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, face, FC_WEIGHT, FcTypeInteger,
                     bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, nullptr),
      FcPatternDestroy);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result;
  const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
  // The path belongs to the matched pattern, so the file is read before that pattern is freed at
  // the end of the function.
  FcChar8* path = nullptr;
  int index = 0;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) return {};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return {readWhole(reinterpret_cast<const char*>(path)), index};
}

/// Every face a page can have, plain and bold, read once into memory.
const std::map<std::pair<const char*, bool>, FontFile>& fontFiles() {
  // Filled by the first call and only looked up afterwards. The keys compare the face's pointer,
  // not its text; that works because faceOf() returns pointers out of kFaces, the same table that
  // is walked here. A face from elsewhere would not be found, even with the same letters.
  static const auto files = [] {
    std::map<std::pair<const char*, bool>, FontFile> files;
    for (const auto& [name, face] : kFaces) {
      for (const bool bold : {false, true}) {
        if (!files.contains({face, bold})) files[{face, bold}] = findFontFile(face, bold);
      }
    }
    return files;
  }();
  return files;
}

/// The fonts of one page, opened from the files in memory, so that no page opens a file, and
/// there are never more than kMostFonts fonts.
class Fonts {
 public:
  TextFont* open(std::string_view families, int size, bool bold, TextStyle style) {
    const char* face = faceOf(families);
    const auto key = std::tuple(face, bold, size, style.italic, style.underline);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
    // Past the bound, text is set in the first font of the map, whatever its size and look, so a
    // page with too many styles is still shown.
    if (fonts_.size() == kMostFonts) return fonts_.begin()->second.get();
    const FontFile& file = fontFiles().at({face, bold});
    // A font that fails to open is stored as null, so it is not tried again, and it counts towards
    // the bound like any other.
    return (fonts_[key] = TextFont::open(file.bytes, file.index, size, style)).get();
  }

 private:
  std::map<std::tuple<const char*, bool, int, bool, bool>, std::unique_ptr<TextFont>> fonts_;
};

using Pictures = std::vector<std::pair<std::string, std::shared_ptr<const Bitmap>>>;

// litehtml carries fonts about as plain integers. create_font() makes them from TextFont pointers,
// and 0 stands for no font, so callers test the handle before using this.
TextFont* toFont(litehtml::uint_ptr handle) { return reinterpret_cast<TextFont*>(handle); }

/// One page being laid out and painted for one request.
class HtmlPage : private litehtml::document_container {
 public:
  HtmlPage(const Pictures& pictures, const Rect& viewport, const std::string& source)
      : pictures_(pictures), viewport_(viewport) {
    // The default styles must be in the context before the document is created, because the
    // elements take their styles from it then. Creation already calls back into this object, for
    // fonts and images, which is why the document is made in the body, after the members it uses.
    context_.load_master_stylesheet(kDefaultStyles);
    document_ = litehtml::document::createFromUTF8(source.c_str(), this, &context_);
  }
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;
  // The document calls back into this container as it goes, so it is let go while the container
  // and its fonts are still whole.
  ~HtmlPage() { document_.reset(); }

  /// The view, but for its strip, and the draws that paint it.
  std::pair<PageView, DrawList> view() {
    litehtml::position clip;
    get_client_rect(clip);
    // The order matters: the media queries are settled for this viewport, then the boxes are
    // placed, then drawing fills draws_ through the callbacks. findLinks() reads the placements,
    // so it has to follow render().
    document_->media_changed();
    document_->render(clip.width);
    document_->draw(0, 0, 0, &clip);
    findLinks();
    // Both results are moved out, so this can be called once for a page.
    return {std::move(view_), std::move(draws_)};
  }

 private:
  using Handle = litehtml::uint_ptr;

  /// Every element inside a link, with the link's reference.
  void findLinks() {
    // A stack of its own in place of recursion. The reference pointers lead into the elements'
    // attributes, which the document keeps alive during the walk.
    std::vector<std::pair<litehtml::element::ptr, const char*>> stack;
    if (document_->root()) stack.emplace_back(document_->root(), nullptr);
    while (!stack.empty() && view_.links.size() < kMostLinks) {
      auto [element, reference] = stack.back();
      stack.pop_back();
      // An element's own reference replaces the one it inherits, so the inside of a nested link
      // leads where the nearest one says.
      if (const char* own = element->get_attr("href")) reference = own;
      const Rect area = toRect(element->get_placement()).intersected(viewport_);
      if (reference && !area.empty()) view_.links.push_back({area, reference});
      // Pushed last child first, so that they are popped in document order, a parent before its
      // children. EmbeddedWebView::linkAt() searches the list backwards and relies on this.
      for (auto i = element->get_children_count(); i > 0; --i) {
        stack.emplace_back(element->get_child(static_cast<int>(i - 1)), reference);
      }
    }
  }

  std::shared_ptr<const Bitmap> imageOf(std::string_view reference) const {
    for (const auto& [known, bitmap] : pictures_) {
      if (known == reference) return bitmap;
    }
    return nullptr;
  }

  // Draws are kept in the order litehtml gives them, and later ones cover earlier ones. What would
  // not show within the crop and the viewport is dropped, as is a missing bitmap and whatever
  // comes after kMostPageDraws.
  void add(std::shared_ptr<const Bitmap> bitmap, const Rect& area, const Rect& crop) {
    const Rect shown = crop.intersected(viewport_);
    if (!bitmap || area.intersected(shown).empty() || draws_.size() == kMostPageDraws) return;
    draws_.push_back({.bitmap = std::move(bitmap), .area = area, .crop = shown});
  }

  void fill(const Rect& area, litehtml::web_color colour) {
    if (colour.alpha == 0) return;
    // A plain colour is a bitmap of one pixel stretched over the area, so colours, text and
    // pictures all go through the same list of draws.
    const Bitmap pixel{1, 1, {colour.red, colour.green, colour.blue, colour.alpha}};
    add(std::make_shared<Bitmap>(pixel), area.intersected(viewport_), viewport_);
  }

  Handle create_font(const char* face, int size, int weight, litehtml::font_style style,
                     unsigned decoration, litehtml::font_metrics* metrics) override {
    const TextStyle look{.italic = style == litehtml::fontStyleItalic,
                         .underline = (decoration & litehtml::font_decoration_underline) != 0};
    // The font is opened at kFineness times the size and its metrics are divided again, so
    // litehtml lays out in page units: a size of 16 opens a font of 32 pixels.
    TextFont* font =
        fonts_.open(face, std::clamp(size, 1, kLargestFont) * kFineness, weight >= 600, look);
    if (!font) return 0;
    metrics->ascent = font->ascent() / kFineness;
    // The sign is turned because litehtml takes the depth below the baseline as a positive number.
    metrics->descent = -font->descent() / kFineness;
    metrics->height = font->height() / kFineness;
    metrics->x_height = metrics->ascent / 2;
    // With an underline the spaces must be drawn as well, or the line would break between words.
    metrics->draw_spaces = decoration != 0;
    return reinterpret_cast<Handle>(font);
  }
  // The fonts last as long as the page, and are shared between its styles.
  void delete_font(Handle) override {}

  int text_width(const char* text, Handle font) override {
    const int width = font ? toFont(font)->width(text) : 0;
    // Rounded to the nearest unit, halves upwards: 32 fine pixels give 16, and 33 give 17.
    return (width + kFineness / 2) / kFineness;
  }

  void draw_text(Handle, const char* text, Handle font, litehtml::web_color colour,
                 const litehtml::position& at) override {
    if (!font || text_width(text, font) > kLongestRun) return;
    const std::uint8_t ink[4] = {colour.red, colour.green, colour.blue, colour.alpha};
    const auto run = toFont(font)->draw(text, ink);
    if (!run) return;
    // The run's size is divided in doubles, unlike in text_width(), so the bitmap is not stretched
    // to a whole unit: 33 fine pixels are drawn 16.5 units wide.
    add(run, {1.0 * at.x, 1.0 * at.y, 1.0 * run->width / kFineness, 1.0 * run->height / kFineness},
        viewport_);
  }

  void load_image(const char* source, const char*, bool) override {
    // Only notes the reference, once each and up to the bound. The game fetches the file and sends
    // it with a later request, in which imageOf() finds it.
    if (view_.images.size() < kMostPagePictures &&
        std::ranges::find(view_.images, source) == view_.images.end()) {
      view_.images.emplace_back(source);
    }
  }

  void get_image_size(const char* source, const char*, litehtml::size& size) override {
    const auto bitmap = imageOf(source);
    // A picture that has not come, or could not be decoded, takes no room of its own. The page can
    // therefore shift when it is laid out again with the picture.
    size.width = bitmap ? bitmap->width : 0;
    size.height = bitmap ? bitmap->height : 0;
  }

  void draw_background(Handle, const litehtml::background_paint& paint) override {
    // The root's background covers the whole viewport, even where the page's own box is shorter.
    fill(paint.is_root ? viewport_ : toRect(paint.clip_box), paint.color);
    if (paint.image.empty()) return;
    add(imageOf(paint.image),
        {1.0 * paint.position_x, 1.0 * paint.position_y, 1.0 * paint.image_size.width,
         1.0 * paint.image_size.height},
        toRect(paint.clip_box));
  }

  // In doubles: litehtml's lengths may be anything an int can hold.
  void draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& at,
                    bool) override {
    const Rect box = toRect(at);
    // Each side is a filled strip along the inside of the box, in plain colour for every style
    // past none and hidden. In a box 40 high, a bottom border of 2 starts at 38.
    const auto side = [this](const litehtml::border& border, const Rect& strip) {
      if (border.style > litehtml::border_style_hidden) fill(strip, border.color);
    };
    const double top = borders.top.width, bottom = borders.bottom.width, left = borders.left.width,
                 right = borders.right.width;
    side(borders.top, {box.x, box.y, box.width, top});
    side(borders.bottom, {box.x, box.bottom() - bottom, box.width, bottom});
    side(borders.left, {box.x, box.y, left, box.height});
    side(borders.right, {box.right() - right, box.y, right, box.height});
  }

  void get_client_rect(litehtml::position& client) const override {
    client = {0, 0, static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = static_cast<int>(viewport_.width);
    media.height = media.device_height = static_cast<int>(viewport_.height);
  }
  void set_caption(const char* caption) override { view_.title = caption; }
  // 96 pixels and 72 points both make an inch, so 12 points are 16 pixels. The division drops the
  // fraction: 10 points give 13.
  int pt_to_px(int points) const override { return points * 4 / 3; }
  int get_default_font_size() const override { return 26; }
  const char* get_default_font_name() const override { return kFaces[0].second; }

  // What a header strip has no use for.
  void draw_list_marker(Handle, const litehtml::list_marker&) override {}
  void set_base_url(const char*) override {}
  void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}
  void transform_text(std::string&, litehtml::text_transform) override {}
  // The text is left empty, so a stylesheet that the page links to or imports adds nothing.
  void import_css(std::string&, const std::string&, std::string&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_language(std::string&, std::string&) const override {}
  litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                        const litehtml::document::ptr&) override {
    // Null leaves it to litehtml to make its usual element for the tag.
    return nullptr;
  }

  // Held by reference: the list must outlive the page, as it does in renderPage().
  const Pictures& pictures_;
  Rect viewport_;
  PageView view_;
  DrawList draws_;
  Fonts fonts_;
  litehtml::context context_;
  litehtml::document::ptr document_;
};

/// A stretch of the source whose lengths are to be cut down, or that is to be replaced.
struct Stretch {
  // Counted in bytes from the start of the source. Without a replacement the text is kept, and
  // only its numbers are bounded.
  std::size_t start, length;
  std::optional<std::string> replacement;
};

// Gumbo's pieces point into the source it parsed, and this turns one into an offset. Elements that
// the parser added itself have no such text, so there may be nothing to return.
std::optional<Stretch> stretchOf(std::string_view source, const GumboStringPiece& piece) {
  const auto start = reinterpret_cast<std::uintptr_t>(piece.data);
  const auto first = reinterpret_cast<std::uintptr_t>(source.data());
  // If the piece is longer than the source, the subtraction wraps to a huge number and this test
  // lets it pass; the length test after it catches that. In a source of 10 bytes, a piece of 3 at
  // offset 8 fails here, since 8 is more than 7.
  if (!piece.data || start < first || start - first > source.size() - piece.length ||
      piece.length > source.size()) {
    return std::nullopt;
  }
  return Stretch{static_cast<std::size_t>(piece.data - source.data()), piece.length, {}};
}

// The attributes whose values are lengths or CSS. Gumbo gives attribute names in lower case, so an
// exact comparison is enough.
bool holdsLengths(std::string_view attribute) {
  for (std::string_view name : {"style", "width", "height", "border", "cellpadding", "cellspacing",
                                "hspace", "vspace", "size"}) {
    if (attribute == name) return true;
  }
  return false;
}

/// Numbers in the stretches past kLongestLength become it; colours and names keep their digits.
std::string withStretchesBounded(std::string_view source, std::vector<Stretch> stretches) {
  // The tree is not walked in the order of the source, while the copy below runs through it once
  // from front to back.
  std::ranges::sort(stretches, {}, &Stretch::start);
  std::string bounded;
  std::size_t done = 0;
  const auto isName = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#';
  };
  for (const auto& [start, length, replacement] : stretches) {
    // The parser can copy an element, and both copies then point to the same attribute text. The
    // second one starts before the point already reached and is skipped, which also keeps the
    // subtraction below from wrapping.
    if (start < done) continue;
    bounded.append(source.substr(done, start - done));
    done = start + length;
    if (replacement) {
      bounded += *replacement;
      continue;
    }
    // A string of its own, so that strtod() stops at its end and does not read on into the source
    // that follows.
    const std::string css(source.substr(start, length));
    for (std::size_t at = 0; at < css.size();) {
      // Traced for width:100000px: the name is copied whole, then the colon, then 100000 is over
      // the bound and becomes 99999, then px is copied as a name. The result is width:99999px. In
      // #123456 the digits follow a name character, so they stay.
      const bool starts_number =
          std::isdigit(static_cast<unsigned char>(css[at])) && (at == 0 || !isName(css[at - 1]));
      if (!starts_number) {
        // A name or colour runs on to its end, so that none of its digits starts a number.
        const std::size_t end =
            isName(css[at])
                ? std::ranges::find_if_not(css.begin() + at, css.end(), isName) - css.begin()
                : at + 1;
        bounded.append(css, at, end - at);
        at = end;
        continue;
      }
      char* end = nullptr;
      // strtod() also reads fractions and exponents, so 1e9px is seen as one large number and
      // becomes 99999px.
      const double value = std::strtod(css.c_str() + at, &end);
      const auto used = static_cast<std::size_t>(end - (css.c_str() + at));
      if (value > kLongestLength) {
        bounded += "99999";
      } else {
        bounded.append(css, at, used);
      }
      at += std::max<std::size_t>(used, 1);
    }
  }
  bounded.append(source.substr(done));
  return bounded;
}

bool isTagLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)); }

/// Where the end tag of an element that holds only text begins, in any case of its name.
std::size_t closingTag(std::string_view source, std::string_view name, std::size_t from) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  for (std::size_t at = source.find("</", from); at != std::string_view::npos;
       at = source.find("</", at + 2)) {
    if (std::ranges::equal(source.substr(at + 2, name.size()), name, same)) return at;
  }
  // Without an end tag the rest of the source counts as text, and the search for tags ends there.
  return source.size();
}

/// A look at the tags alone, in one pass, that over-counts the elements open at once: it knows
/// which elements hold no others, and which hold only text, but not which close by themselves.
bool fewTagsOpen(std::string_view source) {
  static constexpr std::string_view kEmpty[] = {"area",  "base",   "br",    "col",  "embed",
                                                "hr",    "img",    "input", "link", "meta",
                                                "param", "source", "track", "wbr"};
  static constexpr std::string_view kTextOnly[] = {"script",   "style",    "textarea", "title",
                                                   "xmp",      "iframe",   "noembed",  "noframes",
                                                   "noscript", "plaintext"};
  int open = 0, tags = 0;
  // A failed search gives npos, which is larger than any size, so the loop also ends after a
  // comment that is never closed.
  for (std::size_t at = source.find('<'); at < source.size(); at = source.find('<', at)) {
    ++at;
    if (source.substr(at).starts_with("!--")) {
      at = source.find("-->", at);
      continue;
    }
    const bool closing = at < source.size() && source[at] == '/';
    const std::size_t name_start = at + closing;
    std::size_t name_end = name_start;
    while (name_end < source.size() && isTagLetter(source[name_end])) ++name_end;
    if (name_end == name_start || !std::isalpha(static_cast<unsigned char>(source[name_start]))) {
      continue;
    }
    std::string name(source.substr(name_start, name_end - name_start));
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t end = source.find('>', name_end);
    at = end == std::string_view::npos ? source.size() : end;
    if (closing) {
      // Kept at 0 or above, so that end tags with nothing open earn no credit for later ones:
      // after two stray end tags, a div still counts as 1.
      open = std::max(0, open - 1);
      continue;
    }
    if (++tags > kMostElements) return false;
    if (std::ranges::find(kEmpty, name) != std::end(kEmpty) || source[at - 1] == '/') continue;
    if (std::ranges::find(kTextOnly, name) != std::end(kTextOnly)) {
      at = closingTag(source, name, at);
      continue;
    }
    if (++open > kMostOpen) return false;
  }
  return true;
}

}  // namespace

// The source with its spans and lengths bounded, or nothing if the page is too large or too deeply
// nested. The tree parsed here serves only to check the page and to find the stretches to change;
// litehtml gets text and parses it anew. The tag count comes first, because it must spare the
// parser a page that would take too long.
std::optional<std::string> boundedPage(std::string_view source) {
  if (!fewTagsOpen(source)) return std::nullopt;
  using Output = std::unique_ptr<GumboOutput, void (*)(GumboOutput*)>;
  const Output parsed(
      gumbo_parse_with_options(&kGumboDefaultOptions, source.data(), source.size()),
      [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
  if (!parsed) return std::nullopt;

  // Each node carries its own depth and the number of tables around it, so the walk needs neither
  // recursion nor a way back up. The root has depth 1.
  struct Open {
    const GumboNode* node;
    int depth, tables;
  };
  std::vector<Open> stack{{parsed->root, 1, 0}};
  std::vector<Stretch> stretches;
  int elements = 0;
  while (!stack.empty()) {
    const auto [node, depth, tables] = stack.back();
    stack.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    const GumboElement& element = node->v.element;
    // A table counts itself, so eight within one another pass and the ninth refuses the page.
    const int within = tables + (element.tag == GUMBO_TAG_TABLE);
    if (++elements > kMostElements || depth > kDeepest || within > kDeepestTables) {
      return std::nullopt;
    }
    for (unsigned i = 0; i < element.attributes.length; ++i) {
      const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
      const std::string_view name = attribute.name;
      auto stretch = stretchOf(source, attribute.original_value);
      // litehtml reads a span as atoi() would, and cannot lay out one below 1.
      if (name == "colspan" || name == "rowspan") {
        // A span that cannot be found in the source, or has no value written, cannot be rewritten,
        // so the whole page is refused rather than passed on with it.
        if (!stretch || attribute.original_value.length == 0) return std::nullopt;
        // The original value includes its quotes, so the replacement brings its own. A span of
        // 5000 becomes 100, while 0 or a word becomes 1.
        const long span = std::clamp(std::strtol(attribute.value, nullptr, 10), 1l, kWidestSpan);
        stretch->replacement = fmt::format("\"{}\"", span);
        stretches.push_back(*stretch);
      } else if (stretch && holdsLengths(name)) {
        stretches.push_back(*stretch);
      }
    }
    for (unsigned i = 0; i < element.children.length; ++i) {
      const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
      // Of all text, only a style element's is bounded, since numbers there are lengths; the words
      // of the page keep their numbers.
      if (element.tag == GUMBO_TAG_STYLE && child->type == GUMBO_NODE_TEXT) {
        if (const auto css = stretchOf(source, child->v.text.original_text))
          stretches.push_back(*css);
      }
      stack.push_back({child, depth + 1, within});
    }
  }
  return withStretchesBounded(source, std::move(stretches));
}

std::optional<PageView> renderPage(const PageRequest& request) {
  // Checked before any picture is decoded, so a refused page costs no more than the check.
  const auto source = boundedPage(request.source);
  if (!source) return std::nullopt;
  Pictures pictures;
  for (const auto& [reference, file] : request.images) {
    // A file that cannot be decoded is left out, and the page is painted as if it had not come.
    if (auto bitmap = decodeImageFile(file)) pictures.emplace_back(reference, std::move(bitmap));
  }
  const Rect viewport = viewportOf(request);
  // The page is gone after this line. The draws share ownership of their bitmaps, so they can
  // still be painted.
  auto [view, draws] = HtmlPage(pictures, viewport, *source).view();
  view.strip = paintStrip(draws, request);
  // A structured binding is not moved by a plain return, so without this the view would be copied.
  return std::move(view);
}

std::shared_ptr<const Bitmap> paintStrip(const DrawList& draws, const PageRequest& request) {
  const auto [width, height] = stripSize(request);
  const Rect viewport = viewportOf(request);
  Image strip(width, height);
  // Keyed by address, which is sound because the draws keep every bitmap alive until the painting
  // is over.
  std::map<const Bitmap*, Image> images;
  // A picture drawn small many times is halved once, not at every draw.
  std::map<std::tuple<const Bitmap*, int, int>, Image> halves;
  // The draws are in page units and the strip in pixels: a strip 1080 wide for a viewport of 720
  // scales them by 1.5 across.
  for (const Draw& draw :
       transformed(draws, Matrix::scaling(width / viewport.width, height / viewport.height))) {
    const Bitmap* bitmap = draw.bitmap.get();
    const Image* from = &images.try_emplace(bitmap, *bitmap).first->second;
    // Goes on until halvedFor() answers with the size already at hand. Each smaller picture is
    // made from the one before it, not from the full one, and the pointer stays good because map
    // entries do not move.
    for (auto size = from->halvedFor(draw); size != std::pair{from->width(), from->height()};
         size = from->halvedFor(draw)) {
      // A new entry starts as a single pixel and is filled just below; one that an earlier draw
      // made is used as it is.
      const auto [half, made] = halves.try_emplace({bitmap, size.first, size.second}, 1, 1);
      if (made) half->second = from->resized(size.first, size.second);
      from = &half->second;
    }
    strip.paint(*from, draw, strip.bounds());
  }
  return std::make_shared<Bitmap>(strip.toBitmap());
}

// Has to run before the process is confined, since the first call of fontFiles() is what reads the
// files. If the text fonts cannot start, nothing is read here.
void readFonts() {
  if (!startTextFonts()) return;
  // Each face is opened and set once here, so that whatever FreeType and HarfBuzz first set up for
  // a face is done before the process is confined.
  for (const auto& [key, file] : fontFiles()) {
    // The size and the letters do not matter, and the width is thrown away: measuring is what
    // makes the libraries set the face up.
    if (const auto font = TextFont::open(file.bytes, file.index, 16, {})) font->width("Ag");
  }
}

}  // namespace mirabont
