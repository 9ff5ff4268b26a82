#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/result.h"
#include "platform/store.h"

namespace mirabont {

/// The store as a JSON file, with the version before it kept as the last good copy.
/// Whenever the process dies or a call fails, the next open finds the old data or the new, whole.
class FileStore : public Store {
 public:
  /// Makes the folder if need be, and locks it for as long as the store lives. A file that is not
  /// of the store's shape is set aside; values within it that cannot be read are left out alone.
  /// Fails where going on could destroy saves: the folder is in use, or unreadable.
  static Result<std::unique_ptr<FileStore>> open(
      const std::filesystem::path& folder,
      std::unique_ptr<FileSystem> files = std::make_unique<FileSystem>());
  /// Where the store of that folder lies.
  static std::filesystem::path fileIn(const std::filesystem::path& folder);

  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;
  ~FileStore() override;

  [[nodiscard]] bool flush() override;

 private:
  FileStore(const std::filesystem::path& folder, int folder_handle,
            std::unique_ptr<FileSystem> files);

  /// True if the file was loaded, false if it is missing or has been set aside.
  Result<bool> load(const std::filesystem::path& file);
  void keepCopy(const std::filesystem::path& file, std::string_view text,
                const std::vector<std::string>& left_out);
  /// Writes the copy that is still owed, if any, and says whether none is owed now.
  bool writeCopy();
  bool writeDurably(const std::filesystem::path& file, std::string_view text);

  std::unique_ptr<FileSystem> files_;
  int folder_handle_;
  std::filesystem::path file_;
  std::filesystem::path last_good_;
  std::optional<StoreData> flushed_;  ///< What the disk is known to hold.
  /// A file from which values were left out, as it was, and the name it is to be kept under.
  /// Until it is kept, nothing is written over it.
  struct Copy {
    std::filesystem::path name;
    std::string text;
  };
  std::optional<Copy> owed_copy_;
};

}  // namespace mirabont
