/*
 * Passes file operations on to the system calls, leaving their results and errno as they are for
 * callers to read. readRegularFile() combines them into a bounded read of a whole file.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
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

// LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, which FileStore::open() tells
// apart from other errors.
int FileSystem::lock(int file) { return ::flock(file, LOCK_EX | LOCK_NB); }

std::optional<std::string> readRegularFile(FileSystem& files, const std::filesystem::path& file,
                                           std::size_t largest) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
  const int handle = files.open(file, O_RDONLY | O_NONBLOCK);
  if (handle < 0) return std::nullopt;
  struct stat status {};
  std::string text;
  std::array<char, 4096> buffer;
  // The status result seeds the loop's count, so a failed status call skips reading and ends as a
  // failed read would.
  ssize_t count = files.status(handle, status);
  if (count == 0 && !S_ISREG(status.st_mode)) {
    count = -1;
    errno = EINVAL;
  }
  while (count >= 0 && (count = files.read(handle, buffer)) > 0) {
    text.append(buffer.data(), count);
    // Checked after each block, so at most one buffer beyond the limit is held. A file of exactly
    // the largest size passes.
    if (text.size() > largest) {
      count = -1;
      errno = EINVAL;
    }
  }
  // close() may change errno, and callers choose what to do by the error of the read.
  const int read_error = errno;
  files.close(handle);
  errno = read_error;
  if (count < 0) return std::nullopt;
  return text;
}

}  // namespace mirabont
