#pragma once

#include <map>
#include <string>
#include <string_view>

#include "art/node.h"
#include "art/shared_svg.h"

namespace mirabont::art {

/// A choice of frames for a clip and the clips in it: "open stove_mc=water plate_mc=hidden".
/// `language=en` stands for every caption. Whatever is not named is on its frame 1.
struct FrameChoice {
  static constexpr std::string_view kHidden = "hidden";

  static FrameChoice parse(std::string_view text);
  /// The key of `by_name` that an instance name falls under.
  static std::string keyFor(const std::string& name);

  std::string own = "1";
  std::map<std::string, std::string> by_name;
};

/// Freezes a clip, with all in it, into plain SVG. Throws ArtError for a name that is not there.
NodePtr freeze(const Node& node, const FrameChoice& choice, SharedSvg& shared);

}  // namespace mirabont::art
