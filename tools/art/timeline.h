#pragma once

#include <string_view>
#include <vector>

#include "art/node.h"
#include "platform/art_library.h"

namespace mirabont::art {

/// The frames and labels of a clip, and the markup that refers to them. All throw ArtError.
struct Timeline {
  /// Reads `clip:frames`: "1 open boil@11 96".
  static Timeline parse(std::string_view text);

  /// One frame: "12", "boil" or "boil+5".
  int frame(std::string_view text) const;
  /// Some frames: "1 open 11..40". A label stands for all its frames, up to the next label.
  FrameSet frames(std::string_view text) const;
  FrameSet all() const;
  /// The frames that an element's `clip:on` and `clip:off` leave it.
  FrameSet framesOf(const Node& node) const;

  /// The pose on each frame of an element with `clip:keys`, its own transform included.
  std::vector<Pose> poses(const Node& node) const;

  int count = 1;
  std::vector<Label> labels;
};

}  // namespace mirabont::art
