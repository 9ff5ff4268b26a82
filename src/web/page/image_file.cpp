#include "web/page/image_file.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "desktop/image.h"

namespace mirabont {
namespace {

constexpr double kMostPixels = 1024 * 1024;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
  std::uint32_t value = 0;
  for (const unsigned char byte : bytes.substr(std::min(at, bytes.size()), length)) {
    value = value << 8 | byte;
  }
  return value;
}

/// From the file's header, so that nothing is decoded before its size is known; 0 if unknown.
double pixelCount(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG") && bytes.find("IHDR") == 12) {
    return 1.0 * bigEndian(bytes, 16, 4) * bigEndian(bytes, 20, 4);
  }
  if (!bytes.starts_with("\xff\xd8")) return 0;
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

}  // namespace

std::shared_ptr<const Bitmap> decodeImageFile(std::string_view bytes) {
  const double pixels = pixelCount(bytes);
  if (pixels == 0 || pixels > kMostPixels) return nullptr;
  return takeBitmap(
      IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

std::shared_ptr<const Bitmap> fitPicture(std::string_view file, int most) {
  auto bitmap = decodeImageFile(file);
  if (!bitmap || (bitmap->width <= most && bitmap->height <= most)) return bitmap;
  const double scale = 1.0 * most / std::max(bitmap->width, bitmap->height);
  const auto side = [&](int length) {
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, most);
  };
  const Image picture(*bitmap);
  Image fitted(side(bitmap->width), side(bitmap->height));
  fitted.paint(picture, {.area = fitted.bounds()}, fitted.bounds());
  return std::make_shared<Bitmap>(fitted.toBitmap());
}

std::shared_ptr<const Bitmap> takeBitmap(SDL_Surface* surface) {
  using Surface = SdlPtr<SDL_Surface, SDL_FreeSurface>;
  const Surface original(surface);
  const Surface rgba(surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)
                             : nullptr);
  if (!rgba) return nullptr;
  auto bitmap = std::make_shared<Bitmap>(Bitmap{rgba->w, rgba->h});
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    bitmap->rgba.insert(bitmap->rgba.end(), row, row + rgba->w * 4);
  }
  return bitmap;
}

}  // namespace mirabont
