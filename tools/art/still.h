#pragma once

#include <map>
#include <set>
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

/// The frame that each named clip of a frozen picture stands on, or kHidden; the first of a name
/// counts.
using FrozenFrames = std::map<std::string, std::string>;

/// The names of those whose frame the still chooses.
using ChosenNames = std::set<std::string>;

/// What a picture frozen by clip:still shows: the definition ("ep1/hall-main", empty for content
/// of its own), its frame, where the named clips in it stand, and the part of it that is seen
/// ("x y w h" in its own coordinates, from clip:seen; empty for all of it).
struct Still {
  std::string view;
  std::string frame;
  FrozenFrames frames;
  ChosenNames chosen;
  std::string seen;
};

/// Freezes a clip, with all in it, into plain SVG, and tells in `still` where its named clips
/// stand. Throws ArtError for a name that is not there.
NodePtr freeze(const Node& node, const FrameChoice& choice, SharedSvg& shared,
               Still* still = nullptr);

}  // namespace mirabont::art
