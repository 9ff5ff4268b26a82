#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/art_library.h"
#include "platform/result.h"

namespace mirabont {

/// The compiled art on disk: the library, followed by each picture as a WebP image.
/// Only the library is held in memory. All operations may be called from any thread.
class Pack {
 public:
  static Result<Pack> open(const std::filesystem::path& file);

  /// The bytes of a pack file. `images` holds the WebP image of each of the library's pictures.
  static std::string encode(const ArtLibrary& library, std::span<const std::string> images);

  const ArtLibrary& library() const { return library_; }

  /// Reads a picture's WebP image.
  Result<std::string> image(PictureId id) const;

  /// Reads every image, and fails unless all of them are as they were written.
  std::optional<Failure> findDamage() const;

  /// Where an image lies, counted from the end of the index.
  struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
  };

 private:
  Pack() = default;

  std::filesystem::path file_;
  std::uint64_t images_start_ = 0;
  ArtLibrary library_;
  std::vector<Extent> extents_;
};

}  // namespace mirabont
