/*
 * Loads the store from disk under a folder lock and writes it back so that an interrupted write
 * leaves a whole version to load. open() takes the lock, then tries the store file and after it
 * the last good copy. flush() first settles any copy owed by keepCopy(), then writes a new file
 * beside the old one and swaps the names. flushed_ lets it skip the work when nothing has changed.
 */
#include "platform/file_store.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <cerrno>
#include <cstring>

#include "platform/settings.h"
#include "platform/store_json.h"

namespace mirabont {
namespace {

namespace fs = std::filesystem;

// The default argument reads errno at the point of the call, so no other call that may change
// errno can come between the failure and this.
Failure cannot(std::string_view action, const fs::path& path, int error = errno) {
  return {fmt::format("cannot {} {}: {}", action, path.string(), std::strerror(error))};
}

/// Far more than the game ever writes; a larger file is none of its own.
constexpr std::size_t kLargestStore = 4 << 20;

fs::path freeNameForDamaged(const fs::path& file) {
  for (int number = 1;; ++number) {
    const fs::path name = fmt::format("{}.damaged-{}", file.string(), number);
    if (std::error_code ignored; !fs::exists(name, ignored)) return name;
  }
}

}  // namespace

fs::path FileStore::fileIn(const fs::path& folder) {
  return folder / fmt::format("{}.json", kApplicationId);
}

FileStore::FileStore(const fs::path& folder, int folder_handle, std::unique_ptr<FileSystem> files)
    : files_(std::move(files)),
      folder_handle_(folder_handle),
      file_(fileIn(folder)),
      last_good_(file_.string() + ".last-good") {}

// Closing the folder's handle also gives up the lock. Nothing is flushed here, so changes since
// the last flush() are lost.
FileStore::~FileStore() { files_->close(folder_handle_); }

Result<std::unique_ptr<FileStore>> FileStore::open(const fs::path& folder,
                                                   std::unique_ptr<FileSystem> files) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return cannot("make the folder", folder, error.value());
  const int handle = files->open(folder, O_RDONLY | O_DIRECTORY);
  if (handle < 0) return cannot("open the folder", folder);

  // From here the store owns the handle, so each early return below closes it. The lock comes
  // before load(), which may rename files.
  std::unique_ptr<FileStore> store(new FileStore(folder, handle, std::move(files)));
  if (store->files_->lock(handle) < 0) {
    if (errno != EWOULDBLOCK) return cannot("lock the folder", folder);
    return Failure{fmt::format("another copy of the game is using {}", folder.string())};
  }
  // The first file that loads wins. set_aside_ is cleared then, so it keeps names only when
  // neither file gave any data; in that case open() still succeeds.
  for (const fs::path& file : {store->file_, store->last_good_}) {
    const auto loaded = store->load(file);
    if (!loaded) return Failure{loaded.error()};
    if (*loaded) {
      store->set_aside_.clear();
      break;
    }
  }
  return store;
}

Result<bool> FileStore::load(const fs::path& file) {
  const auto text = readRegularFile(*files_, file, kLargestStore);
  if (!text && errno == ENOENT) return false;
  // EINVAL is how readRegularFile() reports something that is not a regular file or is too large,
  // and that is set aside like text that does not decode. Other errors, such as a denied
  // permission, make open() fail and leave the file where it is.
  if (!text && errno != EINVAL) return cannot("read", file);
  const auto decoded = text ? decodeStore(*text) : std::nullopt;
  if (!decoded) {
    const fs::path aside = freeNameForDamaged(file);
    if (files_->rename(file, aside) < 0) return cannot("set aside", file);
    fmt::print(stderr, "{} could not be read, and was kept as {}\n", file.string(), aside.string());
    set_aside_.push_back(aside.string());
    return false;
  }
  data_ = decoded->data;
  if (!decoded->left_out.empty()) keepCopy(file, *text, decoded->left_out);
  return true;
}

void FileStore::keepCopy(const fs::path& file, std::string_view text,
                         const std::vector<std::string>& left_out) {
  for (const std::string& line : left_out) fmt::print(stderr, "{}: {}\n", file.string(), line);
  // The next flush writes over what was left out, so the file as it was is kept beside it: once,
  // however many runs find it so.
  for (int number = 1;; ++number) {
    const fs::path name = fmt::format("{}.damaged-{}", file.string(), number);
    if (std::error_code ignored; !fs::exists(name, ignored)) break;
    if (readRegularFile(*files_, name, kLargestStore) == text) {
      return fmt::print(stderr, "{} is kept as it was in {}\n", file.string(), name.string());
    }
  }
  owed_copy_ = Copy{freeNameForDamaged(file), std::string(text)};
  // Copied because writeCopy() resets owed_copy_ when it succeeds.
  const fs::path name = owed_copy_->name;
  if (writeCopy()) {
    fmt::print(stderr, "{} was kept as it was in {}\n", file.string(), name.string());
  } else {
    fmt::print(stderr, "{}; it is not written over until it is\n",
               cannot("keep a copy of", file).message);
  }
}

bool FileStore::writeCopy() {
  // A failed copy stays owed under the same name, and each flush() that has something to write
  // tries it again before touching the store file; O_TRUNC clears what a broken attempt left.
  if (owed_copy_ && writeDurably(owed_copy_->name, owed_copy_->text)) owed_copy_.reset();
  return !owed_copy_;
}

bool FileStore::writeDurably(const fs::path& file, std::string_view text) {
  const int handle = files_->open(file, O_WRONLY | O_CREAT | O_TRUNC);
  if (handle < 0) return false;
  while (!text.empty()) {
    const ssize_t count = files_->write(handle, text);
    if (count <= 0) break;
    // A write may take only part of the text: if 4096 of 10000 bytes go out, the next round sends
    // the other 5904.
    text.remove_prefix(count);
  }
  const bool synced = text.empty() && files_->sync(handle) == 0;
  // close() stands first so that the handle is closed even when writing or syncing failed.
  return files_->close(handle) == 0 && synced;
}

bool FileStore::flush() {
  if (flushed_ == data_) return true;
  // Once writing begins the disk's state is in doubt, so a failure below leaves this empty and the
  // next flush() writes again, even if the data has gone back to what it was.
  flushed_.reset();
  if (!writeCopy()) return false;
  const fs::path temporary = file_.string() + ".new";
  const auto text = encodeStore(data_);
  if (!text || !writeDurably(temporary, *text)) return false;
  // Between these two renames there is no store file, and open() takes the last good copy.
  if (files_->rename(file_, last_good_) < 0 && errno != ENOENT) return false;
  // Syncing the folder makes the renames themselves last; syncing the file covered only its
  // contents.
  if (files_->rename(temporary, file_) < 0 || files_->sync(folder_handle_) < 0) return false;
  flushed_ = data_;
  return true;
}

}  // namespace mirabont
