#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "art/assembler.h"
#include "art/shared_svg.h"

namespace mirabont::art {

struct BakedPicture {
  Rect area;  ///< What the image covers, in the source's units; empty if nothing shows.
  PictureInfo info;
  std::string webp;
};

/// Rasterises pictures on all cores, each only once: results are kept in a folder, by content.
class Baker {
 public:
  /// Hears how many of the pictures that were not in the cache are done.
  using Progress = std::function<void(std::size_t done, std::size_t total)>;

  Baker(const SharedSvg& shared, std::filesystem::path cache);

  /// Throws ArtError.
  std::vector<BakedPicture> bake(const std::vector<PictureSource>& sources,
                                 const Progress& progress = {}) const;

 private:
  const SharedSvg& shared_;
  std::filesystem::path cache_;
};

}  // namespace mirabont::art
