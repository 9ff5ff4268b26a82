#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "desktop/image.h"
#include "platform/pack.h"

namespace mirabont {

/// The pack's pictures, decoded to the size at which they are shown, within a bound on memory.
/// A thread of its own decodes ahead; every operation is for the game thread.
class PictureCache {
 public:
  /// `scale` is in pixels to the stage unit.
  PictureCache(const Pack& pack, double scale, std::size_t max_bytes);

  double scale() const { return scale_; }
  std::size_t bytes() const;

  /// Decodes the picture now unless it is ready. One that is unreadable is reported, and is blank.
  std::shared_ptr<const Image> get(PictureId id);
  /// Has as many of these made ready as there is room for, from the first on. Replaces the last
  /// list.
  void prefetch(std::span<const PictureId> likeliest_first);
  /// Returns when the prefetching is done.
  void waitUntilIdle();

 private:
  struct Entry {
    std::shared_ptr<const Image> image;
    std::uint64_t last_wanted = 0;
  };

  PictureInfo shownSize(PictureId id) const;
  std::shared_ptr<const Image> decode(PictureId id) const;
  void keep(PictureId id, std::shared_ptr<const Image> image);
  void work(std::stop_token stop);

  const Pack& pack_;
  const double scale_;
  const std::size_t max_bytes_;

  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  std::map<PictureId, Entry> entries_;
  std::size_t bytes_ = 0;
  std::uint64_t clock_ = 0;
  std::deque<PictureId> queue_;
  std::optional<PictureId> decoding_;
  std::jthread worker_;  ///< Last, so that it ends before the rest.
};

}  // namespace mirabont
