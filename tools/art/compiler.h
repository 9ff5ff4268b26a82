#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "art/baker.h"
#include "art/glimpses.h"
#include "art/sources.h"

namespace mirabont::art {

struct CompiledArt {
  ArtLibrary library;
  std::vector<std::string> images;  ///< The WebP image of each of the library's pictures.
  std::vector<Glimpse> glimpses;    ///< What the hint pages show of the play, for the tests.
};

/// Compiles every exported clip, and all that those use. Throws ArtError.
CompiledArt compile(const Sources& sources, const std::filesystem::path& cache,
                    const Baker::Progress& progress = {});

}  // namespace mirabont::art
