#include "desktop/image.h"

#include <webp/decode.h>
#include <zstd.h>

#include <array>
#include <memory>
#include <new>

namespace mirabont {
namespace {

/// Bilinear filtering reads two by two pixels, so it skips some when it shrinks by more than half.
constexpr double kLeastFilteredScale = 0.49;
/// Flat colour and clear margins make most of a picture; the fastest level finds them.
constexpr int kPackingLevel = 1;
constexpr std::size_t kPackingPiece = 16 << 10;

/// Takes an image of that size onto `area`.
Matrix stretch(const Rect& image, const Rect& area) {
  return {area.width / image.width, 0, 0, area.height / image.height, area.x, area.y};
}

pixman_transform_t toPixman(const Matrix& m) {
  const auto fixed = [](double value) {
    return static_cast<pixman_fixed_t>(std::lround(value * pixman_fixed_1));
  };
  return {{{fixed(m.a), fixed(m.c), fixed(m.tx)},
           {fixed(m.b), fixed(m.d), fixed(m.ty)},
           {0, 0, pixman_fixed_1}}};
}

}  // namespace

Rect snapped(const Rect& area) {
  // The nudge keeps edges that lie on a half pixel, give or take rounding, on the same side.
  const auto snap = [](double edge) { return std::floor(edge + 0.501); };
  return Rect::between({snap(area.x), snap(area.y)}, {snap(area.right()), snap(area.bottom())});
}

Image::Image(int width, int height)
    : handle_(pixman_image_create_bits(PIXMAN_a8r8g8b8, std::max(width, 1), std::max(height, 1),
                                       nullptr, 0)) {
  if (!handle_) throw std::bad_alloc();
}

PackedImage::PackedImage(const Image& image)
    : width_(image.width()), height_(image.height()), opaque_(image.opaque_) {
  // Packed a piece at a time, so that no buffer the size of the pixels is needed meanwhile.
  const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(),
                                                                     ZSTD_freeCCtx);
  if (!context) throw std::bad_alloc();
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kPackingLevel);
  ZSTD_CCtx_setPledgedSrcSize(context.get(), image.bytes());
  ZSTD_inBuffer in{image.data(), image.bytes(), 0};
  std::array<char, kPackingPiece> piece;
  for (std::size_t left = 1; left != 0;) {
    ZSTD_outBuffer out{piece.data(), piece.size(), 0};
    left = ZSTD_compressStream2(context.get(), &out, &in, ZSTD_e_end);
    if (ZSTD_isError(left)) throw std::bad_alloc();
    pixels_.append(piece.data(), out.pos);
  }
  pixels_.shrink_to_fit();
}

Image PackedImage::unpacked() const {
  Image image(width_, height_);
  image.opaque_ = opaque_;
  const std::size_t size =
      ZSTD_decompress(image.data(), image.bytes(), pixels_.data(), pixels_.size());
  if (size != image.bytes()) throw std::bad_alloc();  // Only memory can have failed.
  return image;
}

Image::Image(const Bitmap& bitmap) : Image(bitmap.width, bitmap.height) {
  std::uint32_t* out = data();
  for (std::size_t i = 0; i < std::min(bitmap.rgba.size(), bytes()); i += 4) {
    const std::uint32_t alpha = bitmap.rgba[i + 3];
    const auto channel = [&](int c) { return (bitmap.rgba[i + c] * alpha + 127) / 255; };
    *out++ = alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
  }
}

Bitmap Image::toBitmap() const {
  Bitmap bitmap{width(), height()};
  bitmap.rgba.reserve(bytes());
  for (const std::uint32_t* in = data(); in != pixel(0, height()); ++in) {
    const std::uint32_t alpha = *in >> 24;
    for (const int shift : {16, 8, 0}) {
      bitmap.rgba.push_back(alpha ? std::min((*in >> shift & 0xff) * 255 / alpha, 255u) : 0);
    }
    bitmap.rgba.push_back(alpha);
  }
  return bitmap;
}

std::optional<Image> Image::fromWebp(std::string_view bytes) {
  const auto* input = reinterpret_cast<const std::uint8_t*>(bytes.data());
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config) ||
      WebPGetFeatures(input, bytes.size(), &config.input) != VP8_STATUS_OK) {
    return std::nullopt;
  }
  Image image(config.input.width, config.input.height);
  image.opaque_ = !config.input.has_alpha;
  config.output.colorspace = MODE_bgrA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA = {reinterpret_cast<std::uint8_t*>(image.data()), image.rowBytes(),
                          image.bytes()};
  if (WebPDecode(input, bytes.size(), &config) != VP8_STATUS_OK) return std::nullopt;
  return image;
}

Image Image::resized(int width, int height) const {
  Image result(width, height);
  result.opaque_ = opaque_;
  result.blend(*this, stretch(bounds(), result.bounds()), 1, result.bounds());
  return result;
}

void Image::fill(const Rect& area, std::uint32_t colour) {
  for (int y = area.y; y < area.bottom(); ++y) {
    std::fill_n(data() + y * width() + static_cast<int>(area.x), static_cast<int>(area.width),
                colour);
  }
}

namespace {

/// The size that a filtered paint through `matrix` first halves a source of that size to.
std::pair<int, int> halvedSize(int width, int height, const Matrix& matrix) {
  const auto needed = [](int size, double scale) {
    return scale < kLeastFilteredScale ? (size + 1) / 2 : size;
  };
  return {needed(width, std::hypot(matrix.a, matrix.b)),
          needed(height, std::hypot(matrix.c, matrix.d))};
}

}  // namespace

std::pair<int, int> Image::halvedFor(const Draw& draw) const {
  return halvedSize(width(), height(), draw.matrix * stretch(bounds(), draw.area));
}

void Image::paint(const Image& source, const Draw& draw, const Rect& clip) {
  Matrix matrix = draw.matrix * stretch(source.bounds(), draw.area);
  const Rect shown = draw.matrix.map(draw.area);
  // An upright picture covers whole pixels, so that neighbours leave no seam between them.
  Rect area = snapped(matrix.axisAligned() ? shown : shown.grown(1)).intersected(clip);
  if (draw.crop) area = area.intersected(snapped(*draw.crop));
  if (area.empty() || !matrix.invertible()) return;

  // Within a pixel of its own size, a picture is copied and not filtered, which keeps it sharp.
  if (matrix.axisAligned() && matrix.a > 0 && matrix.d > 0 &&
      std::abs(shown.width - source.width()) < 1 && std::abs(shown.height - source.height()) < 1) {
    const Rect centred = snapped(
        {shown.centre().x - source.width() / 2.0, shown.centre().y - source.height() / 2.0, 0, 0});
    matrix = Matrix::translation(centred.x, centred.y);
  }
  blend(source, matrix, draw.alpha, area);
}

void Image::blend(const Image& source, const Matrix& matrix, double alpha, const Rect& area) {
  const auto [width, height] = halvedSize(source.width(), source.height(), matrix);
  if (width != source.width() || height != source.height()) {
    const Image half = source.resized(width, height);
    blend(half, matrix * stretch(half.bounds(), source.bounds()), alpha, area);
    return;
  }

  // The transform and filter belong to this paint alone, on a view of the source's pixels: the
  // source is not changed in any way, so other threads may read it meanwhile.
  const Handle from(pixman_image_create_bits(PIXMAN_a8r8g8b8, source.width(), source.height(),
                                             source.data(), source.rowBytes()));
  if (!from) throw std::bad_alloc();
  const pixman_transform_t to_source = toPixman(matrix.inverted());
  pixman_image_set_transform(from.get(), &to_source);
  pixman_image_set_filter(from.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // An upright picture's edge reaches out to the snapped area; a turned one's fades smoothly.
  pixman_image_set_repeat(from.get(),
                          matrix.axisAligned() ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);

  Handle mask;
  if (alpha < 1) {
    const pixman_color_t opacity{.alpha = static_cast<std::uint16_t>(alpha * 0xffff)};
    mask.reset(pixman_image_create_solid_fill(&opacity));
  }
  const bool covers = source.opaque_ && !mask && matrix.axisAligned();
  const int x = area.x, y = area.y;
  pixman_image_composite32(covers ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, from.get(), mask.get(),
                           handle_.get(), x, y, 0, 0, x, y, area.width, area.height);
}

}  // namespace mirabont
