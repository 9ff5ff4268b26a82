#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mirabont {

/// The system calls that the file store makes, gathered so that a test can fail each of them.
/// All of them answer as POSIX does: with -1 and errno when they fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int open(const std::filesystem::path& path, int flags);
  virtual ssize_t read(int file, std::span<char> buffer);
  virtual int status(int file, struct stat& status);
  virtual ssize_t write(int file, std::string_view bytes);
  virtual int sync(int file);
  virtual int close(int file);
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
  /// Takes the exclusive lock without waiting. It lasts until the file is closed.
  virtual int lock(int file);
};

/// The whole of a regular file of at most `largest` bytes, read without waiting for a writer.
/// Nothing if it cannot be read, with errno EINVAL if it is another kind of file or larger.
std::optional<std::string> readRegularFile(FileSystem& files, const std::filesystem::path& file,
                                           std::size_t largest);

}  // namespace mirabont
