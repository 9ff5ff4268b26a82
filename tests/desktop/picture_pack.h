/*
 * Builds a pack file from pictures that are computed pixel by pixel. Each added picture is encoded
 * as WebP and entered in the art library, and write() then puts both into one file and opens it.
 */
#pragma once

#include <webp/encode.h>

#include <functional>

#include "platform/pack.h"
#include "support/art_fixture.h"
#include "support/temp_folder.h"

namespace mirabont {

/// A small pack with real pictures, made by hand.
class PicturePack {
 public:
  /// `colour` gives each pixel as 0xAARRGGBB, not premultiplied.
  PictureId add(int width, int height, const std::function<std::uint32_t(int x, int y)>& colour) {
    // Pixels go row by row: at a width of 30, i = 31 is x = 1, y = 1.
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.push_back(colour(i % width, i / width));
    std::uint8_t* webp = nullptr;
    // On a little-endian machine 0xAARRGGBB lies in memory as blue, green, red, alpha, which is
    // the order this encoder takes. A row is width * 4 bytes long.
    const std::size_t size = WebPEncodeLosslessBGRA(reinterpret_cast<std::uint8_t*>(pixels.data()),
                                                    width, height, width * 4, &webp);
    // The bytes are copied before the library's buffer is given back with its own function.
    images_.emplace_back(webp, webp + size);
    WebPFree(webp);
    return fixture::addPicture(art, {width, height});
  }
  PictureId addPlain(int side, std::uint32_t colour) {
    return add(side, side, [colour](int, int) { return colour; });
  }

  // Call it after the last add(); a picture added later is not in the pack it returned.
  Pack write() { return *Pack::open(writeFile(folder / "art.pack", Pack::encode(art, images_))); }

  ArtLibrary art;
  TempFolder folder;

 private:
  std::vector<std::string> images_;
};

}  // namespace mirabont
