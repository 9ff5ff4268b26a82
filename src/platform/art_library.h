#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace mirabont {

enum class PictureId : std::uint32_t {};
enum class SymbolId : std::uint32_t {};

inline constexpr int kMaxFrames = 255;
/// Pixels to the unit that pictures are baked at, unless a clip asks for more or less detail.
inline constexpr double kPixelsPerUnit = 1.5;

/// The frames that something stands on. Frames count from 1, so bit 0 is never set.
using FrameSet = std::bitset<kMaxFrames + 1>;

/// Where a child stands in its parent, and how opaque it is.
struct Pose {
  Matrix matrix;
  double alpha = 1;
  bool operator==(const Pose&) const = default;
};

/// One thing on a timeline.
struct Element {
  enum class Kind : std::uint8_t { Picture, HitArea, Child };
  enum class Shape : std::uint8_t { Box, Ellipse };

  Kind kind = Kind::Picture;
  FrameSet frames;
  Rect area;                 ///< Where a picture is drawn, or a hit area takes input.
  Shape shape = Shape::Box;  ///< Of a hit area: all of its area, or the ellipse that fills it.
  PictureId picture{};       ///< Of a picture.
  SymbolId symbol{};         ///< Of a child.
  std::string name;          ///< Of a child; may be empty.
  std::vector<Pose> poses;   ///< Of a child: one if it stands still, else one for every frame.
};

/// Names the frame it stands on, and holds until the next label.
struct Label {
  std::string name;
  int frame = 1;
};

/// The description that a clip is made from.
struct Symbol {
  enum class Playback : std::uint8_t { Rest, Once, Loop };

  std::string class_name;  ///< The registered class that drives it; empty for plain art.
  int frame_count = 1;
  Playback playback = Playback::Rest;
  std::vector<Label> labels;      ///< In frame order.
  FrameSet stops;                 ///< Frames on which a run comes to rest.
  std::optional<Rect> crop;       ///< Nothing shows or takes input outside it.
  std::vector<Element> elements;  ///< From back to front.
};

struct PictureInfo {
  int width = 0;  ///< In pixels.
  int height = 0;
  bool opaque = false;
};

/// Everything that the art compiler makes, but for the pixels.
struct ArtLibrary {
  std::vector<Symbol> symbols;
  std::vector<PictureInfo> pictures;
  std::map<std::string, SymbolId, std::less<>> exports;  ///< What can be made by name at run time.

  const Symbol& operator[](SymbolId id) const { return symbols[static_cast<std::size_t>(id)]; }
  const PictureInfo& operator[](PictureId id) const {
    return pictures[static_cast<std::size_t>(id)];
  }
};

}  // namespace mirabont
