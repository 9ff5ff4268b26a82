#pragma once

#include <cstdint>
#include <vector>

namespace mirabont {

/// Pixels in memory: rows from the top, four bytes R, G, B, A each, alpha not premultiplied.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace mirabont
