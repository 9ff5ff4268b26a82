#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mirabont::art {

std::optional<std::string> readFile(const std::filesystem::path& file);

/// Writes a file whole or not at all, so that builds can share a folder. Throws on failure.
void writeFile(const std::filesystem::path& file, std::string_view content);

}  // namespace mirabont::art
