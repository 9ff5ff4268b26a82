#include "desktop/picture_cache.h"

#include <ranges>

#include "desktop/report.h"

namespace mirabont {
namespace {

/// Pixels to the stage unit in the pack's pictures.
constexpr double kBakeScale = 1.5;
/// The share of the cache that guesses may fill. The rest keeps what was shown of late.
constexpr double kPrefetchShare = 0.8;

}  // namespace

PictureCache::PictureCache(const Pack& pack, double scale, std::size_t max_bytes)
    : pack_(pack),
      scale_(scale),
      max_bytes_(max_bytes),
      worker_([this](std::stop_token stop) { work(stop); }) {}

std::size_t PictureCache::bytes() const {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

PictureInfo PictureCache::shownSize(PictureId id) const {
  const PictureInfo& baked = pack_.library()[id];
  const double factor = std::min(1.0, scale_ / kBakeScale);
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

std::shared_ptr<const Image> PictureCache::get(PictureId id) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return decoding_ != id; });
  if (const auto found = entries_.find(id); found != entries_.end()) {
    found->second.last_wanted = ++clock_;
    return found->second.image;
  }
  std::erase(queue_, id);
  lock.unlock();
  auto image = decode(id);
  lock.lock();
  keep(id, image);
  return image;
}

void PictureCache::keep(PictureId id, std::shared_ptr<const Image> image) {
  bytes_ += image->bytes();
  entries_[id] = {std::move(image), ++clock_};
  while (bytes_ > max_bytes_) {
    const auto stalest = std::ranges::min_element(
        entries_, {}, [](const auto& entry) { return entry.second.last_wanted; });
    bytes_ -= stalest->second.image->bytes();
    entries_.erase(stalest);
  }
}

void PictureCache::prefetch(std::span<const PictureId> likeliest_first) {
  std::size_t count = 0;
  for (double room = kPrefetchShare * max_bytes_; count < likeliest_first.size(); ++count) {
    const PictureInfo size = shownSize(likeliest_first[count]);
    room -= 4.0 * size.width * size.height;
    if (room < 0) break;
  }

  const std::lock_guard lock(mutex_);
  queue_.clear();
  for (const PictureId id : likeliest_first.first(count) | std::views::reverse) {
    if (const auto found = entries_.find(id); found != entries_.end()) {
      found->second.last_wanted = ++clock_;
    } else if (decoding_ != id) {
      queue_.push_front(id);
    }
  }
  changed_.notify_all();
}

void PictureCache::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !decoding_; });
}

void PictureCache::work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (changed_.wait(lock, stop, [this] { return !queue_.empty(); }) && !stop.stop_requested()) {
    const PictureId id = queue_.front();
    queue_.pop_front();
    decoding_ = id;
    lock.unlock();
    auto image = decode(id);
    lock.lock();
    keep(id, std::move(image));
    decoding_.reset();
    changed_.notify_all();
  }
}

}  // namespace mirabont
