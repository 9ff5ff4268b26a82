#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tree_walk.h"

namespace mirabont {

/// The rectangle with each edge moved to the nearest pixel boundary. Rectangles that met still do.
Rect snapped(const Rect& area);

class Image;

/// An image's pixels, losslessly compressed: a tenth of the memory or less, and back in a fraction
/// of the time that decoding its WebP takes.
class PackedImage {
 public:
  explicit PackedImage(const Image& image);

  std::size_t bytes() const { return pixels_.size(); }
  Image unpacked() const;

 private:
  int width_, height_;
  bool opaque_;
  std::string pixels_;
};

/// Pixels to paint with and on: one 0xAARRGGBB word each, in unpadded rows from the top.
/// Alpha is premultiplied, so filtering never drags the colour of unseen pixels into an edge.
/// An image is for one thread at a time, even as the source of paint().
class Image {
 public:
  /// Wholly transparent.
  Image(int width, int height);
  explicit Image(const Bitmap& bitmap);
  static std::optional<Image> fromWebp(std::string_view bytes);

  int width() const { return pixman_image_get_width(handle_.get()); }
  int height() const { return pixman_image_get_height(handle_.get()); }
  Rect bounds() const { return {0, 0, 1.0 * width(), 1.0 * height()}; }
  int rowBytes() const { return pixman_image_get_stride(handle_.get()); }
  std::size_t bytes() const { return static_cast<std::size_t>(rowBytes()) * height(); }
  const std::uint32_t* pixel(int x, int y) const { return data() + y * width() + x; }

  Image resized(int width, int height) const;
  Bitmap toBitmap() const;

  /// The size that painting this as the draw says first halves it to, so that filtering skips no
  /// pixels; its own size if it needs no halving. Painting from such a copy gives the same picture.
  std::pair<int, int> halvedFor(const Draw& draw) const;

  /// `area` must be snapped and lie inside the image, as must `clip` below.
  void fill(const Rect& area, std::uint32_t colour);
  /// Paints `source` as the draw says, taking the draw's stage units for this image's pixels.
  void paint(const Image& source, const Draw& draw, const Rect& clip);

 private:
  struct Release {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
  };
  using Handle = std::unique_ptr<pixman_image_t, Release>;

  std::uint32_t* data() const { return pixman_image_get_data(handle_.get()); }
  void blend(const Image& source, const Matrix& source_to_target, double alpha, const Rect& area);

  Handle handle_;
  bool opaque_ = false;

  friend class PackedImage;
};

}  // namespace mirabont
