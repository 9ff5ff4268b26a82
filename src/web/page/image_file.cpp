/*
 * Turns PNG or JPEG bytes into an RGBA bitmap, and scales it down on request. The picture's size
 * is read by hand from the header first, and checked again once the library has read it, before
 * the pixel buffer is made. The leading bytes choose the decoder. A refused or failed decode comes
 * out as a null pointer, which fitPicture passes on.
 */
#include "web/page/image_file.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>

#include "desktop/image.h"

namespace mirabont {
namespace {

// The bound is inclusive, so 2048 by 512 still passes. It is a double because the products
// compared with it can exceed 32 bits.
constexpr double kMostPixels = 1024 * 1024;

// Bytes past the end are left out, so a read wholly beyond it gives 0. The clamp is needed because
// substr throws when its start is past the end.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
  std::uint32_t value = 0;
  for (const unsigned char byte : bytes.substr(std::min(at, bytes.size()), length)) {
    value = value << 8 | byte;
  }
  return value;
}

/// From the file's header, so that nothing is decoded before its size is known; 0 if unknown.
double pixelCount(std::string_view bytes) {
  // Eight signature bytes and a four-byte chunk length put IHDR at 12, the width at 16 and the
  // height at 20.
  if (bytes.starts_with("\x89PNG") && bytes.find("IHDR") == 12) {
    return 1.0 * bigEndian(bytes, 16, 4) * bigEndian(bytes, 20, 4);
  }
  if (!bytes.starts_with("\xff\xd8")) return 0;
  // A segment's length counts its own two bytes but not the marker's: one of length 16 at 2 leads
  // to 20. Past the end bigEndian gives 0, which ends the loop.
  for (std::size_t at = 2; bigEndian(bytes, at, 1) == 0xff; at += 2 + bigEndian(bytes, at + 2, 2)) {
    const auto marker = bigEndian(bytes, at + 1, 1);
    const bool starts_frame = marker >= 0xc0 && marker <= 0xc2;
    if (starts_frame) return 1.0 * bigEndian(bytes, at + 5, 2) * bigEndian(bytes, at + 7, 2);
    const bool table_or_note = marker == 0xc4 || marker == 0xdb || marker == 0xdd ||
                               marker == 0xfe || (marker >= 0xe0 && marker <= 0xef);
    if (!table_or_note) break;
  }
  return 0;
}

std::shared_ptr<const Bitmap> decodePng(std::string_view bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return nullptr;
  // Frees the decoder's state on each return below; after a finished read there is nothing left to
  // free, and the call does nothing.
  const std::unique_ptr<png_image, void (*)(png_image*)> reading(&png, png_image_free);
  if (1.0 * png.width * png.height > kMostPixels) return nullptr;
  png.format = PNG_FORMAT_RGBA;
  auto bitmap =
      std::make_shared<Bitmap>(Bitmap{static_cast<int>(png.width), static_cast<int>(png.height),
                                      std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png))});
  if (!png_image_finish_read(&png, nullptr, bitmap->rgba.data(), 0, nullptr)) return nullptr;
  return bitmap;
}

/// libjpeg reports a damaged file by calling this, which returns to the decode's start.
struct JpegErrors : jpeg_error_mgr {
  std::jmp_buf failed;
};

// libjpeg requires that error_exit never return. The cast holds because `err` points at the base
// of a JpegErrors.
[[noreturn]] void failJpeg(j_common_ptr decoder) {
  std::longjmp(static_cast<JpegErrors*>(decoder->err)->failed, 1);
}

/// Decodes into `pixels`, which the caller owns, so that a failure leaves nothing here to free but
/// the decoder. Adobe's CMYK files keep their inks inverted.
bool decodeJpegInto(std::string_view bytes, Bitmap& pixels) {
  jpeg_decompress_struct jpeg;
  JpegErrors errors;
  jpeg.err = jpeg_std_error(&errors);
  errors.error_exit = failJpeg;
  errors.output_message = [](j_common_ptr) {};
  // This must come before the first libjpeg call that can fail. The jump runs no destructors, so
  // no local that needs one may be added below.
  if (setjmp(errors.failed)) {
    jpeg_destroy_decompress(&jpeg);
    return false;
  }
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(std::min<std::size_t>(bytes.size(), ULONG_MAX)));
  jpeg_read_header(&jpeg, TRUE);
  const bool inks = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK but not into RGB, so inks are converted by hand below. Both
  // formats take four bytes a pixel, as the buffer's size assumes.
  jpeg.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&jpeg);
  if (1.0 * jpeg.output_width * jpeg.output_height > kMostPixels) {
    jpeg_destroy_decompress(&jpeg);
    return false;
  }
  pixels.width = static_cast<int>(jpeg.output_width);
  pixels.height = static_cast<int>(jpeg.output_height);
  pixels.rgba.resize(4u * jpeg.output_width * jpeg.output_height);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = pixels.rgba.data() + 4u * jpeg.output_width * jpeg.output_scanline;
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_decompress(&jpeg);
  jpeg_destroy_decompress(&jpeg);
  if (inks) {
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
      const unsigned black = pixels.rgba[i + 3];
      // Inverted, 255 means no ink, so a product gives the colour: 200 with black at 128 becomes
      // 100. Black is read first, as its byte then becomes the alpha.
      for (int c = 0; c < 3; ++c) pixels.rgba[i + c] = pixels.rgba[i + c] * black / 255;
      pixels.rgba[i + 3] = 255;
    }
  }
  return true;
}

std::shared_ptr<const Bitmap> decodeJpeg(std::string_view bytes) {
  auto bitmap = std::make_shared<Bitmap>();
  return decodeJpegInto(bytes, *bitmap) ? bitmap : nullptr;
}

}  // namespace

std::shared_ptr<const Bitmap> decodeImageFile(std::string_view bytes) {
  const double pixels = pixelCount(bytes);
  if (pixels == 0 || pixels > kMostPixels) return nullptr;
  return bytes.starts_with("\x89PNG") ? decodePng(bytes) : decodeJpeg(bytes);
}

std::shared_ptr<const Bitmap> fitPicture(std::string_view file, int most) {
  auto bitmap = decodeImageFile(file);
  if (!bitmap || (bitmap->width <= most && bitmap->height <= most)) return bitmap;
  const double scale = 1.0 * most / std::max(bitmap->width, bitmap->height);
  const auto side = [&](int length) {
    // The longer side becomes `most`: 400 by 100 at 64 gives 64 by 16. A thin side would round to
    // 0, as 2 of 1000 does, and is kept at 1. `most` must be at least 1 for the clamp to be valid.
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, most);
  };
  const Image picture(*bitmap);
  Image fitted(side(bitmap->width), side(bitmap->height));
  fitted.paint(picture, {.area = fitted.bounds()}, fitted.bounds());
  return std::make_shared<Bitmap>(fitted.toBitmap());
}

}  // namespace mirabont
