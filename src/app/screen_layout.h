#pragma once

#include "platform/geometry.h"

namespace mirabont {

/// The content, and the room for a banner below it. The header lies above the content's origin.
inline constexpr double kContentHeight = 1062;
inline constexpr double kBannerRoom = 120;
inline constexpr double kTallHeaderHeight = 210;
inline constexpr Size kDesignSize{720, kContentHeight + kBannerRoom};

enum class Layout { Tall, Medium, Short };

inline Layout layoutOf(Size screen) {
  // Multiplied out, so that a screen of exactly a limit's shape is not lost to rounding.
  if (screen.height * 720 >= screen.width * 1392) return Layout::Tall;
  return screen.height * 91 >= screen.width * 160 ? Layout::Medium : Layout::Short;
}

}  // namespace mirabont
