#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/image.h"
#include "desktop/picture_cache.h"

namespace mirabont {

/// The draws as they are after `matrix`, which must keep rectangles upright.
DrawList transformed(DrawList draws, const Matrix& matrix);

/// Paints draw lists, in pixels, into a frame in memory, and repaints only what differs.
///
/// Compositing on the processor gives the same smooth picture on every SDL renderer: the software
/// one can neither filter a turned texture nor blend premultiplied alpha.
class Renderer {
 public:
  /// `background` is premultiplied 0xAARRGGBB.
  Renderer(const Pack& pack, std::uint32_t background);

  /// Sets the frame's size, and how many pixels a unit of the art takes in it. Call before all
  /// else.
  void configure(Size frame_size, double art_scale);
  /// Returns the part of the frame that changed, which may be empty.
  Rect render(DrawList draws);

  const Image& frame() const { return frame_; }
  PictureCache& pictures() { return *pictures_; }

 private:
  Rect difference(const DrawList& draws) const;
  const Image& imageOf(const std::shared_ptr<const Bitmap>& bitmap);
  /// The picture, or the copy halved as often as the draw needs, which is kept while it is drawn.
  const Image& shrunk(PictureId id, const std::shared_ptr<const Image>& image, const Draw& draw);

  const Pack& pack_;
  std::uint32_t background_;
  Image frame_{1, 1};
  std::optional<DrawList> painted_;  ///< What the frame shows.
  std::optional<PictureCache> pictures_;
  std::map<std::shared_ptr<const Bitmap>, Image> bitmaps_;
  struct Halves {
    std::shared_ptr<const Image> of;
    std::vector<Image> halves;  ///< Each half the one before.
    bool drawn = false;
  };
  std::map<PictureId, Halves> halves_;  ///< Of pictures drawn small in the last frame.
};

}  // namespace mirabont
