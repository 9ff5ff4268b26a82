#include "desktop/picture_cache.h"

#include <algorithm>
#include <ranges>

#include "desktop/report.h"

namespace mirabont {
namespace {

/// The share of the packed pictures' room that guesses may fill. The rest keeps what was shown of
/// late.
constexpr double kPrefetchShare = 0.8;
/// The share of the painted pictures' room that the likeliest guesses may fill as they are painted,
/// so that the next view needs not even unpacking. The rest is for what is on show.
constexpr double kPaintAheadShare = 0.4;
/// How many times smaller a picture is packed, as a guess before it is packed.
constexpr double kExpectedPacking = 8;
/// Threads that decode ahead. Each holds a picture at its baked size while it works.
constexpr unsigned kMostDecoders = 3;

/// Drops the form `member` of the stalest entries that have it, until `bytes` is within `bound`.
/// An entry left with neither form goes.
template <class Form>
void drop(std::map<PictureId, Form>& entries, auto member, auto other, std::size_t& bytes,
          std::size_t bound) {
  while (bytes > bound) {
    auto stalest = entries.end();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
      if (entry->second.*member &&
          (stalest == entries.end() || entry->second.last_wanted < stalest->second.last_wanted)) {
        stalest = entry;
      }
    }
    if (stalest == entries.end()) return;
    bytes -= (stalest->second.*member)->bytes();
    (stalest->second.*member).reset();
    if (!(stalest->second.*other)) entries.erase(stalest);
  }
}

}  // namespace

PictureCache::PictureCache(const Pack& pack, double scale, Bounds bounds)
    : pack_(pack), scale_(scale), bounds_(bounds) {
  const unsigned cores = std::thread::hardware_concurrency();
  // One core is the game's.
  const unsigned decoders = std::clamp(cores, 2u, kMostDecoders + 1) - 1;
  for (unsigned i = 0; i < decoders; ++i) {
    workers_.emplace_back([this](std::stop_token stop) { work(stop); });
  }
}

std::size_t PictureCache::bytes() const {
  const std::lock_guard lock(mutex_);
  return painted_bytes_ + packed_bytes_;
}

PictureInfo PictureCache::shownSize(PictureId id) const {
  const PictureInfo& baked = pack_.library()[id];
  const double factor = std::min(1.0, scale_ / kPixelsPerUnit);
  const auto reduced = [factor](int size) { return std::max<int>(1, std::lround(size * factor)); };
  return {reduced(baked.width), reduced(baked.height)};
}

std::shared_ptr<const Image> PictureCache::decode(PictureId id) const {
  const auto bytes = pack_.image(id);
  auto image = bytes ? Image::fromWebp(*bytes) : std::nullopt;
  if (!image) {
    report(bytes ? "a picture of the art pack cannot be decoded" : bytes.error());
    return std::make_shared<Image>(1, 1);
  }
  const PictureInfo size = shownSize(id);
  if (size.width != image->width() || size.height != image->height()) {
    image = image->resized(size.width, size.height);
  }
  return std::make_shared<Image>(std::move(*image));
}

bool PictureCache::decoding(PictureId id) const {
  return std::ranges::find(decoding_, id) != decoding_.end();
}

std::shared_ptr<const Image> PictureCache::get(PictureId id) {
  std::unique_lock lock(mutex_);
  std::shared_ptr<const PackedImage> packed;
  for (;;) {
    const auto found = entries_.find(id);
    if (found != entries_.end()) found->second.last_wanted = ++clock_;
    // One that a thread is packing is painted already.
    if (found != entries_.end() && found->second.image) return found->second.image;
    if (!decoding(id)) {
      if (found != entries_.end()) packed = found->second.packed;
      break;
    }
    changed_.wait(lock);
  }
  std::erase(queue_, id);
  lock.unlock();
  auto image = packed ? std::make_shared<const Image>(packed->unpacked()) : decode(id);
  lock.lock();
  keep(id, image);
  return image;
}

void PictureCache::keep(PictureId id, std::shared_ptr<const Image> image) {
  Entry& entry = entries_[id];
  if (entry.image) painted_bytes_ -= entry.image->bytes();
  painted_bytes_ += image->bytes();
  entry.image = std::move(image);
  entry.last_wanted = ++clock_;
  drop(entries_, &Entry::image, &Entry::packed, painted_bytes_, bounds_.painted_bytes);
}

void PictureCache::keep(PictureId id, std::shared_ptr<const PackedImage> packed) {
  Entry& entry = entries_[id];
  if (entry.packed) packed_bytes_ -= entry.packed->bytes();
  packed_bytes_ += packed->bytes();
  entry.packed = std::move(packed);
  entry.last_wanted = ++clock_;
  drop(entries_, &Entry::packed, &Entry::image, packed_bytes_, bounds_.packed_bytes);
}

void PictureCache::prefetch(std::span<const PictureId> likeliest_first) {
  const std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (double room = kPrefetchShare * bounds_.packed_bytes; count < likeliest_first.size();
       ++count) {
    const auto found = entries_.find(likeliest_first[count]);
    if (found != entries_.end() && found->second.packed) {
      room -= found->second.packed->bytes();
    } else {
      const PictureInfo size = shownSize(likeliest_first[count]);
      room -= 4.0 * size.width * size.height / kExpectedPacking;
    }
    if (room < 0) break;
  }

  paint_ahead_.clear();
  for (double room = kPaintAheadShare * bounds_.painted_bytes;
       paint_ahead_.size() < count && room >= 0;
       paint_ahead_.push_back(likeliest_first[paint_ahead_.size()])) {
    const PictureInfo size = shownSize(likeliest_first[paint_ahead_.size()]);
    room -= 4.0 * size.width * size.height;
  }

  queue_.clear();
  for (const PictureId id : likeliest_first.first(count) | std::views::reverse) {
    const auto found = entries_.find(id);
    if (found != entries_.end()) found->second.last_wanted = ++clock_;
    if ((found == entries_.end() || !found->second.packed) && !decoding(id)) queue_.push_front(id);
  }
  changed_.notify_all();
}

void PictureCache::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && decoding_.empty(); });
}

void PictureCache::work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (changed_.wait(lock, stop, [this] { return !queue_.empty(); }) && !stop.stop_requested()) {
    const PictureId id = queue_.front();
    queue_.pop_front();
    decoding_.push_back(id);
    // A picture in use is packed as it is, while the game thread may paint from it: a picture's
    // pixels are never written once it is made, and painting changes nothing of its source.
    const auto found = entries_.find(id);
    auto image = found != entries_.end() ? found->second.image : nullptr;
    lock.unlock();
    if (!image) image = decode(id);
    auto packed = std::make_shared<const PackedImage>(*image);
    lock.lock();
    keep(id, std::move(packed));
    const auto ahead = std::ranges::find(paint_ahead_, id) != paint_ahead_.end();
    if (ahead && !entries_[id].image) keep(id, std::move(image));
    std::erase(decoding_, id);
    changed_.notify_all();
  }
}

}  // namespace mirabont
