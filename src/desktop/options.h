#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/geometry.h"
#include "platform/result.h"

namespace mirabont {

/// How the desktop platform is to be set up.
struct Options {
  Size screen{1080, 1920};
  std::filesystem::path resources;                     ///< The art pack, sound, music and site.
  std::filesystem::path store_folder;                  ///< Where the saves are kept.
  std::optional<std::filesystem::path> settings_file;  ///< None for the default settings.
  std::optional<std::string> help;                     ///< When set, print it and do no more.
};

/// Reads the command line, and fills in the rest from the user's standard folders.
Result<Options> parseOptions(int argc, const char* const* argv);

}  // namespace mirabont
