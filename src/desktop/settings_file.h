#pragma once

#include <filesystem>

#include "platform/result.h"
#include "platform/settings.h"

namespace mirabont {

/// The settings of a game without a settings file: its site is the copy in `local_site`.
Settings defaultSettings(const std::filesystem::path& local_site);

/// `settings` with whatever the JSON file says in their place. See docs/settings.md.
Result<Settings> readSettings(const std::filesystem::path& file, Settings settings);

}  // namespace mirabont
