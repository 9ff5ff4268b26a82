/*
 * Arranges cells in a grid on one in-memory cairo surface and saves it as a PNG. Each cell gets a
 * matrix from stage to sheet, which is put in front of the matrix of every draw, so pictures,
 * crops and tap outlines share one placement; outlines go over the pictures and the caption above
 * the box. Pixels reach cairo as premultiplied ARGB32, either decoded from the WebP that the image
 * source returns or converted from a draw's own bitmap. One cairo context passes through the
 * helpers, so those that change its clip or matrix restore it before they return.
 */
#include "paint/sheet.h"

#include <pango/pangocairo.h>
#include <webp/decode.h>

#include <memory>
#include <stdexcept>

namespace mirabont {
namespace {

constexpr int kGap = 8;
constexpr int kCaptionHeight = 22;

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

Surface makeSurface(int width, int height) {
  return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

Surface decode(const std::string& webp) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(webp.data());
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(bytes, webp.size(), &config.input)) {
    throw std::runtime_error("a picture is not a WebP image");
  }
  Surface surface = makeSurface(config.input.width, config.input.height);
  const int stride = cairo_image_surface_get_stride(surface.get());
  // This mode has premultiplied alpha. An ARGB32 pixel is a native-endian 32-bit word, so on a
  // little-endian machine its bytes run B, G, R, A and WebP can decode straight into the surface.
  config.output.colorspace = MODE_bgrA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA = {cairo_image_surface_get_data(surface.get()), stride,
                          static_cast<std::size_t>(stride) * config.input.height};
  if (WebPDecode(bytes, webp.size(), &config)) throw std::runtime_error("a picture is damaged");
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// Turns straight RGBA into premultiplied BGRA: red 200 at alpha 128 is stored as 200 * 128 / 255 =
// 100. One index serves both buffers because ARGB32 rows have no padding, so the bitmap must hold
// no more than width * height * 4 bytes.
Surface convert(const Bitmap& bitmap) {
  Surface surface = makeSurface(bitmap.width, bitmap.height);
  unsigned char* bgra = cairo_image_surface_get_data(surface.get());
  for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
    const int alpha = bgra[i + 3] = bitmap.rgba[i + 3];
    for (int c = 0; c < 3; ++c) bgra[i + c] = bitmap.rgba[i + 2 - c] * alpha / 255;
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

void addRectangle(cairo_t* cairo, const Rect& r) {
  cairo_rectangle(cairo, r.x, r.y, r.width, r.height);
}

void paintDraw(cairo_t* cairo, const Draw& draw, cairo_surface_t* image) {
  // A matrix without an inverse would put the cairo context into an error state, and nothing
  // painted later would show.
  if (!draw.matrix.invertible()) return;
  cairo_save(cairo);
  // The crop is in sheet coordinates, so it is clipped before the transform; draw.area is clipped
  // after it, in the picture's own coordinates.
  if (draw.crop) {
    addRectangle(cairo, *draw.crop);
    cairo_clip(cairo);
  }
  const Matrix& m = draw.matrix;
  const cairo_matrix_t placing{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(cairo, &placing);
  addRectangle(cairo, draw.area);
  cairo_clip(cairo);
  cairo_translate(cairo, draw.area.x, draw.area.y);
  cairo_scale(cairo, draw.area.width / cairo_image_surface_get_width(image),
              draw.area.height / cairo_image_surface_get_height(image));
  cairo_set_source_surface(cairo, image, 0, 0);
  // Padding keeps scaled edges from fading into transparency, but it also extends them without
  // end, so the clip to draw.area is what bounds the paint.
  cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(cairo, draw.alpha);
  cairo_restore(cairo);
}

/// White type on a dark strip, cut off at `width`.
void paintLabel(cairo_t* cairo, const std::string& text, Point at, double width) {
  const std::shared_ptr<PangoLayout> layout(pango_cairo_create_layout(cairo), g_object_unref);
  PangoFontDescription* font = pango_font_description_from_string("M PLUS 1 13px");
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  pango_layout_set_width(layout.get(), pango_units_from_double(width));
  pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_START);
  int text_width = 0, text_height = 0;
  pango_layout_get_pixel_size(layout.get(), &text_width, &text_height);
  cairo_set_source_rgba(cairo, 0.09, 0.07, 0.06, 0.7);
  cairo_rectangle(cairo, at.x, at.y, text_width, text_height);
  cairo_fill(cairo);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_move_to(cairo, at.x, at.y);
  pango_cairo_show_layout(cairo, layout.get());
  cairo_new_path(cairo);
}

void paintCell(cairo_t* cairo, const SheetCell& cell, const Rect& box,
               const SheetPainter::ImageSource& images) {
  // The smaller ratio fits the whole window: 100 by 300 in a box of 200 by 440 gives min(2, 1.47),
  // so it is painted about 147 wide from the left edge of the box.
  const double scale = std::min(box.width / cell.window.width, box.height / cell.window.height);
  const Matrix to_sheet = Matrix::translation(box.x, box.y) * Matrix::scaling(scale, scale) *
                          Matrix::translation(-cell.window.x, -cell.window.y);
  cairo_save(cairo);
  addRectangle(cairo, to_sheet.map(cell.window));
  cairo_clip(cairo);
  cairo_set_source_rgb(cairo, 0.56, 0.66, 0.63);
  cairo_paint(cairo);
  for (Draw draw : cell.draws) {
    draw.matrix = to_sheet * draw.matrix;
    if (draw.crop) draw.crop = to_sheet.map(*draw.crop);
    paintDraw(cairo, draw,
              (draw.bitmap ? convert(*draw.bitmap) : decode(images(draw.picture))).get());
  }
  for (const auto& [name, area] : cell.outlines) {
    const Rect outline = to_sheet.map(area.area);
    cairo_set_source_rgb(cairo, 1, 0, 0.8);
    if (area.to_disc) {
      cairo_save(cairo);
      addRectangle(cairo, outline.grown(1));
      cairo_clip(cairo);
      const Matrix m = to_sheet * area.to_disc->inverted();
      const cairo_matrix_t from_disc{m.a, m.b, m.c, m.d, m.tx, m.ty};
      cairo_transform(cairo, &from_disc);
      cairo_arc(cairo, 0, 0, 1, 0, 2 * G_PI);
      // The path outlives cairo_restore, but the matrix does not. Stroked under from_disc, the
      // line itself would be scaled along with the circle.
      cairo_restore(cairo);
    } else {
      addRectangle(cairo, outline);
    }
    cairo_stroke(cairo);
    paintLabel(cairo, name, {outline.x, outline.y}, box.width);
  }
  cairo_restore(cairo);
  paintLabel(cairo, cell.caption, {box.x, box.y - kCaptionHeight}, box.width);
}

}  // namespace

void SheetPainter::write(const std::filesystem::path& file, const std::vector<SheetCell>& cells,
                         int columns, int cell_width) const {
  constexpr double kTallestCell = 2.2;
  double shape = 0;
  for (const auto& cell : cells) shape = std::max(shape, cell.window.height / cell.window.width);
  const int cell_height = static_cast<int>(cell_width * std::min(shape, kTallestCell));
  const int count = static_cast<int>(cells.size());
  const int step_x = cell_width + kGap, step_y = cell_height + kGap + kCaptionHeight;
  // Fewer cells than columns narrow the sheet, and rows round up: 7 cells in 4 columns give (7 + 4
  // - 1) / 4 = 2. Both steps include the gap after a cell, so only the left margin is added.
  // columns must not be zero.
  const Surface sheet = makeSurface(std::min(columns, count) * step_x + kGap,
                                    (count + columns - 1) / columns * step_y);
  const std::shared_ptr<cairo_t> cairo(cairo_create(sheet.get()), cairo_destroy);
  cairo_set_source_rgb(cairo.get(), 0.09, 0.07, 0.06);
  cairo_paint(cairo.get());
  for (int i = 0; i < count; ++i) {
    const int x = kGap + i % columns * step_x, y = kCaptionHeight + i / columns * step_y;
    paintCell(cairo.get(), cells[i], {1.0 * x, 1.0 * y, 1.0 * cell_width, 1.0 * cell_height},
              images_);
  }
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

std::vector<TapOutline> tapOutlines(const std::vector<HitArea>& areas) {
  std::vector<TapOutline> outlines;
  for (const HitArea& area : areas) {
    if (area.clear_band) continue;
    const std::string& name = area.target->name();
    if (!name.empty() && !name.ends_with("_mc")) outlines.push_back({name, area});
  }
  return outlines;
}

}  // namespace mirabont
