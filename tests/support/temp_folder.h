#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mirabont {

/// A new, empty folder that is removed with all its contents.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// Empty if there is no such file.
std::string readFile(const std::filesystem::path& file);
/// Makes the file's folder if need be, and returns the file.
std::filesystem::path writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace mirabont
