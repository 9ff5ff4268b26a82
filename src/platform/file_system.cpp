#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace mirabont {

int FileSystem::open(const std::filesystem::path& path, int flags) {
  // Close-on-exec, or a browser started from the game would inherit the store's lock.
  return ::open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

ssize_t FileSystem::read(int file, std::span<char> buffer) {
  return ::read(file, buffer.data(), buffer.size());
}

int FileSystem::status(int file, struct stat& status) { return ::fstat(file, &status); }

ssize_t FileSystem::write(int file, std::string_view bytes) {
  return ::write(file, bytes.data(), bytes.size());
}

int FileSystem::sync(int file) { return ::fsync(file); }

int FileSystem::close(int file) { return ::close(file); }

int FileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str());
}

int FileSystem::lock(int file) { return ::flock(file, LOCK_EX | LOCK_NB); }

}  // namespace mirabont
