/*
 * Turns an HTML reply into a list of bitmaps to draw, with litehtml doing the parsing and layout
 * and calling back here for fonts, text sizes, images and painting. Each call of draws() lays the
 * document out afresh for a viewport, and the painting callbacks append to one shared list, which
 * is then handed over. Images load in the background and are kept by their source text; an arrival
 * is reported to the owner, who has to ask for the draws again to see it.
 */
#include "desktop/html_page.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <utility>

#include "desktop/image_file.h"

namespace mirabont {
namespace {

/// Text is drawn this much finer than it is laid out, to stay sharp on large screens.
constexpr int kFineness = 2;
constexpr int kLargestFont = 200;
// In layout units, so the widest bitmap made for a run of text is about twice as many pixels.
constexpr int kLongestRun = 2000;
constexpr std::size_t kMostPictures = 8;

constexpr char kDefaultStyles[] = R"(
  html, body, div, p, h1, h2, h3, ul, li, center { display: block }
  head, title, style, script, meta, link { display: none }
  html { height: 100%; background: #fff }  body { margin: 8px }  center { text-align: center }
  b, strong, h1, h2, h3 { font-weight: bold }  i, em { font-style: italic }
  a { color: #35608f; text-decoration: underline }  img { display: inline-block }  br { display: block }
  table { display: table }  tbody { display: table-row-group }  tr { display: table-row }
  td, th { display: table-cell; vertical-align: middle })";

Rect toRect(const litehtml::position& p) {
  return {1.0 * p.x, 1.0 * p.y, 1.0 * p.width, 1.0 * p.height};
}

TTF_Font* toFont(litehtml::uint_ptr handle) { return reinterpret_cast<TTF_Font*>(handle); }

/// The installed font that comes closest to the first family of a CSS list.
TTF_Font* openFont(std::string family, int size, int weight) {
  family = family.substr(0, family.find(','));
  // A quoted CSS name such as "Open Sans" has to lose its quotes to match an installed family.
  std::erase_if(family, [](char c) { return c == '"' || c == '\''; });
  using Pattern = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;
  // CSS and fontconfig weigh fonts on different scales: a CSS weight of 700 becomes 200 here.
  const Pattern wanted(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), FC_WEIGHT,
                                      FcTypeInteger, FcWeightFromOpenType(weight), nullptr),
                       FcPatternDestroy);
  // Both substitutions have to come before the match: they add the configured aliases and fill in
  // what the pattern leaves open.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result;
  const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
  FcChar8* file = nullptr;
  int index = 0;
  // The file name belongs to the matched pattern, which therefore has to live until the font is
  // opened.
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return TTF_OpenFontIndex(reinterpret_cast<const char*>(file), size, index);
}

}  // namespace

HtmlPage::HtmlPage(const CurlHttp::Reply& source, Http& http, std::function<void()> on_changed)
    : url_(source.url), http_(http), on_changed_(std::move(on_changed)) {
  TTF_Init();
  context_.load_master_stylesheet(kDefaultStyles);
  // Parsing already calls back into this object to create fonts and load images, so SDL_ttf, the
  // address and the picture map must be ready by now.
  document_ = litehtml::document::createFromUTF8(source.body.c_str(), this, &context_);
}

HtmlPage::~HtmlPage() {
  // The document closes its fonts through delete_font(), which has to happen while SDL_ttf is
  // still running.
  document_.reset();
  TTF_Quit();
}

DrawList HtmlPage::draws(Size viewport) {
  // Set first, because the client rectangle, the media features and the clipping in add() all
  // derive from it.
  viewport_ = {0, 0, viewport.width, viewport.height};
  litehtml::position clip;
  get_client_rect(clip);
  document_->media_changed();
  document_->render(clip.width);
  document_->draw(0, 0, 0, &clip);
  // Leaves the list empty, so the next call does not repeat this picture.
  return std::exchange(draws_, {});
}

std::string HtmlPage::linkAt(Point at) const {
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  // Page and window coordinates are the same here, since the page is drawn from its origin without
  // scrolling.
  auto element = document_->root() ? document_->root()->get_element_by_point(x, y, x, y) : nullptr;
  // The innermost element is often not the link itself: for bold text inside an anchor, the search
  // climbs from the text to the anchor.
  for (; element; element = element->parent()) {
    if (const char* target = element->get_attr("href")) return resolveUrl(url_, target);
  }
  return {};
}

void HtmlPage::add(std::shared_ptr<const Bitmap> bitmap, const Rect& area, const Rect& crop) {
  const Rect shown = crop.intersected(viewport_);
  // Without a bitmap, as for an image still on its way, or with nothing in view, no draw is added.
  // Otherwise the area stays whole and only the crop is cut, so the bitmap keeps its proportions.
  if (!bitmap || area.intersected(shown).empty()) return;
  draws_.push_back({.bitmap = std::move(bitmap), .area = area, .crop = shown});
}

void HtmlPage::fill(const Rect& area, litehtml::web_color colour) {
  if (colour.alpha == 0) return;
  // A single pixel, stretched over the whole area, serves as flat colour.
  const Bitmap pixel{1, 1, {colour.red, colour.green, colour.blue, colour.alpha}};
  add(std::make_shared<Bitmap>(pixel), area.intersected(viewport_), viewport_);
}

HtmlPage::Handle HtmlPage::create_font(const char* face, int size, int weight,
                                       litehtml::font_style style, unsigned decoration,
                                       litehtml::font_metrics* metrics) {
  // The font is opened at twice the layout size and its metrics are halved again: a size of 26
  // opens at 52, and an ascent of 48 pixels is reported as 24. The size is clamped before
  // doubling.
  TTF_Font* font = openFont(face, std::clamp(size, 1, kLargestFont) * kFineness, weight);
  if (!font) return 0;
  TTF_SetFontStyle(
      font, (style == litehtml::fontStyleItalic ? TTF_STYLE_ITALIC : 0) |
                (decoration & litehtml::font_decoration_underline ? TTF_STYLE_UNDERLINE : 0));
  metrics->ascent = TTF_FontAscent(font) / kFineness;
  // SDL_ttf gives the descent as a negative number below the baseline, while litehtml expects a
  // positive one.
  metrics->descent = -TTF_FontDescent(font) / kFineness;
  metrics->height = TTF_FontHeight(font) / kFineness;
  metrics->x_height = metrics->ascent / 2;
  // Spaces need drawing only when decorated, so that an underline runs on between words.
  metrics->draw_spaces = decoration != 0;
  return reinterpret_cast<Handle>(font);
}

void HtmlPage::delete_font(Handle font) {
  if (font) TTF_CloseFont(toFont(font));
}

int HtmlPage::text_width(const char* text, Handle font) {
  int width = 0;
  if (font) TTF_SizeUTF8(toFont(font), text, &width, nullptr);
  // Halves the width and rounds up, so 101 pixels take 51 units. Without a font the width is 0.
  return (width + kFineness / 2) / kFineness;
}

void HtmlPage::draw_text(Handle, const char* text, Handle font, litehtml::web_color colour,
                         const litehtml::position& at) {
  if (!font || text_width(text, font) > kLongestRun) return;
  const SDL_Color ink{colour.red, colour.green, colour.blue, colour.alpha};
  const auto run = takeBitmap(TTF_RenderUTF8_Blended(toFont(font), text, ink));
  if (!run) return;
  // The bitmap's size is halved to get its area, which packs two pixels into each layout unit.
  add(run, {1.0 * at.x, 1.0 * at.y, 1.0 * run->width / kFineness, 1.0 * run->height / kFineness},
      viewport_);
}

void HtmlPage::load_image(const char* source, const char*, bool) {
  const std::string url = resolveUrl(url_, source);
  // Each source is requested once, and a page that already has eight ignores further ones. The key
  // is the source as written, not the resolved address, because the other callbacks look it up
  // that way.
  if (!isWebAddress(url) || pictures_.contains(source) || pictures_.size() == kMostPictures) return;
  // References into a std::map survive later insertions, so the callback can hold on to this one.
  Picture& picture = pictures_[source];
  picture.request = http_.loadImage(url, [this, &picture](auto bitmap) {
    picture.bitmap = std::move(bitmap);
    on_changed_();
  });
}

void HtmlPage::get_image_size(const char* source, const char*, litehtml::size& size) {
  const auto found = pictures_.find(source);
  // An image takes no room until it has arrived; the layout that follows on_changed_ then gives it
  // its real size.
  const bool arrived = found != pictures_.end() && found->second.bitmap;
  size.width = arrived ? found->second.bitmap->width : 0;
  size.height = arrived ? found->second.bitmap->height : 0;
}

void HtmlPage::draw_background(Handle, const litehtml::background_paint& paint) {
  // The root's background covers the whole viewport, even where the page's content is shorter.
  fill(paint.is_root ? viewport_ : toRect(paint.clip_box), paint.color);
  const auto found = pictures_.find(paint.image);
  if (found == pictures_.end()) return;
  add(found->second.bitmap,
      toRect({paint.position_x, paint.position_y, paint.image_size.width, paint.image_size.height}),
      toRect(paint.clip_box));
}

void HtmlPage::draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& at,
                            bool) {
  const auto side = [this](const litehtml::border& border, const litehtml::position& strip) {
    // The styles none and hidden come first in the enumeration and draw nothing; the others all
    // become a solid strip.
    if (border.style > litehtml::border_style_hidden) fill(toRect(strip), border.color);
  };
  side(borders.top, {at.x, at.y, at.width, borders.top.width});
  // Strips lie inside the box: with a top of 10, a height of 50 and a width of 2, the bottom one
  // starts at 58.
  side(borders.bottom, {at.x, at.bottom() - borders.bottom.width, at.width, borders.bottom.width});
  side(borders.left, {at.x, at.y, borders.left.width, at.height});
  side(borders.right, {at.right() - borders.right.width, at.y, borders.right.width, at.height});
}

void HtmlPage::get_client_rect(litehtml::position& client) const {
  // Fractions are dropped, so a viewport 720.5 wide is laid out at 720.
  client = {0, 0, static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
}

void HtmlPage::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = media.device_width = static_cast<int>(viewport_.width);
  media.height = media.device_height = static_cast<int>(viewport_.height);
}

}  // namespace mirabont
