#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/tree_walk.h"

namespace mirabont {

/// A named tap area to mark.
struct TapOutline {
  std::string name;
  HitArea area;
};

/// One picture of a sheet.
struct SheetCell {
  std::string caption;
  Rect window;  ///< The part of the stage to show.
  DrawList draws;
  std::vector<TapOutline> outlines;
};

/// Paints draw lists side by side into a PNG file, without a display.
class SheetPainter {
 public:
  /// Gives the WebP image of a picture.
  using ImageSource = std::function<std::string(PictureId)>;

  explicit SheetPainter(ImageSource images) : images_(std::move(images)) {}

  /// Each cell is `cell_width` pixels wide. Throws when the file cannot be written.
  void write(const std::filesystem::path& file, const std::vector<SheetCell>& cells, int columns,
             int cell_width) const;

 private:
  ImageSource images_;
};

/// The named hit areas of a stage, for SheetCell::outlines.
std::vector<TapOutline> tapOutlines(const std::vector<HitArea>& areas);

}  // namespace mirabont
