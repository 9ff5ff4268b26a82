#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/clip.h"

namespace mirabont {

/// One picture to put on the screen.
struct Draw {
  PictureId picture{};
  std::shared_ptr<const Bitmap> bitmap;  ///< Drawn in place of the picture when set.
  Rect area;                             ///< The image fills this rectangle…
  Matrix matrix;                         ///< …which this takes to stage coordinates.
  double alpha = 1;
  std::optional<Rect> crop;  ///< In stage coordinates.

  Rect shownBounds() const { return crop ? matrix.map(area).intersected(*crop) : matrix.map(area); }
  bool operator==(const Draw&) const = default;
};

/// From back to front.
using DrawList = std::vector<Draw>;

/// A place that takes input.
struct HitArea {
  Clip* target = nullptr;
  Rect area;  ///< In stage coordinates: all of a box, or the box around an ellipse.
  /// Of an ellipse: from stage coordinates to those in which it is the unit disc.
  std::optional<Matrix> to_disc;
  /// The band that the target keeps clear around it: it covers what lies under it, and a press on
  /// it reaches nothing.
  bool clear_band = false;

  bool contains(Point p) const {
    if (!area.contains(p)) return false;
    if (!to_disc) return true;
    const Point q = to_disc->map(p);
    return q.x * q.x + q.y * q.y < 1;
  }
};

/// Flattens a display tree into what it shows and where it takes input.
class TreeWalk {
 public:
  /// Leaves out whatever is hidden, transparent, or wholly behind an opaque picture.
  static DrawList draws(Clip& root);

  /// From back to front, so the last one under a point is the one that is hit.
  static std::vector<HitArea> hitAreas(Clip& root);

 private:
  struct Context;
  template <class Visitor>
  static void walk(Clip& clip, const Context& outer, Visitor& visitor);
};

}  // namespace mirabont
