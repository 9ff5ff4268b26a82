#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "desktop/image.h"
#include "platform/pack.h"

namespace mirabont {

/// The pack's pictures, decoded to the size at which they are shown, within two bounds on memory.
///
/// Pictures in use are kept as they are painted. Those guessed to come next, and those shown of
/// late, are kept packed: many more fit, and unpacking one is quick beside decoding it. Threads of
/// the cache's own decode and pack ahead. Every operation is for the game thread.
class PictureCache {
 public:
  struct Bounds {
    std::size_t painted_bytes;  ///< For pictures as they are painted.
    std::size_t packed_bytes;   ///< For packed pictures.
  };

  /// `scale` is in pixels to the stage unit.
  PictureCache(const Pack& pack, double scale, Bounds bounds);

  double scale() const { return scale_; }
  /// What the pictures take, both forms together.
  std::size_t bytes() const;

  /// Unpacks or decodes the picture now unless it is ready. One that is unreadable is reported,
  /// and is blank.
  std::shared_ptr<const Image> get(PictureId id);
  /// Has as many of these packed as there is room for, from the first on. Replaces the last list.
  void prefetch(std::span<const PictureId> likeliest_first);
  /// Returns when the prefetching is done.
  void waitUntilIdle();

 private:
  struct Entry {
    std::shared_ptr<const Image> image;
    std::shared_ptr<const PackedImage> packed;
    std::uint64_t last_wanted = 0;
  };

  PictureInfo shownSize(PictureId id) const;
  std::shared_ptr<const Image> decode(PictureId id) const;
  bool decoding(PictureId id) const;  ///< By one of the threads.
  /// Each adds a form of the picture, and then drops the stalest of that form beyond its bound.
  void keep(PictureId id, std::shared_ptr<const Image> image);
  void keep(PictureId id, std::shared_ptr<const PackedImage> packed);
  void work(std::stop_token stop);

  const Pack& pack_;
  const double scale_;
  const Bounds bounds_;

  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  std::map<PictureId, Entry> entries_;
  std::size_t painted_bytes_ = 0;
  std::size_t packed_bytes_ = 0;
  std::uint64_t clock_ = 0;
  std::deque<PictureId> queue_;
  std::vector<PictureId> paint_ahead_;  ///< The first of the last list, which are kept painted too.
  std::vector<PictureId> decoding_;
  std::vector<std::jthread> workers_;  ///< Last, so that they end before the rest.
};

}  // namespace mirabont
