/*
 * Keeps a frame in memory in step with the latest draw list by repainting one rectangle, the part
 * where that list differs from the one painted before. The rectangle is cleared to the background,
 * and the draws that touch it are painted again in list order, from bitmaps, cached pictures or
 * halved copies. Forgetting the painted list, as configure() does, forces a full repaint.
 */
#include "desktop/renderer.h"

#include <span>

namespace mirabont {
namespace {

/// The cache holds about this many full views as they are painted: a zoom shows two at once.
constexpr std::size_t kPaintedFrames = 6;
/// Packed pictures take the room of this many more: that holds ten times as many views.
constexpr std::size_t kPackedFrames = 8;
constexpr std::size_t kMaxCacheBytes = 96 << 20;

}  // namespace

DrawList transformed(DrawList draws, const Matrix& matrix) {
  for (Draw& draw : draws) {
    draw.matrix = matrix * draw.matrix;
    if (draw.crop) draw.crop = matrix.map(*draw.crop);
  }
  return draws;
}

Renderer::Renderer(const Pack& pack, std::uint32_t background)
    : pack_(pack), background_(background) {}

void Renderer::configure(Size frame_size, double art_scale) {
  if (frame_size != Size{frame_.bounds().width, frame_.bounds().height}) {
    frame_ = Image(frame_size.width, frame_size.height);
    painted_.reset();
  }
  if (!pictures_ || pictures_->scale() != art_scale) {
    const auto bound = [&](std::size_t frames) {
      // At four bytes a pixel, a 1080 by 1920 frame takes about 8.3 million bytes, so six and
      // eight frames stay below the cap of about 100.7 million.
      return std::min(frames * frame_.bytes(), kMaxCacheBytes);
    };
    pictures_.emplace(pack_, art_scale,
                      PictureCache::Bounds{bound(kPaintedFrames), bound(kPackedFrames)});
    painted_.reset();
  }
}

Rect Renderer::difference(const DrawList& draws) const {
  if (!painted_) return frame_.bounds();
  std::span<const Draw> before = *painted_, after = draws;
  // Draws shared at the front and the back drop out: from A B C to A X C, only B and X count. The
  // old draw counts too, so that what it leaves behind is cleared.
  while (!before.empty() && !after.empty() && before.front() == after.front()) {
    before = before.subspan(1);
    after = after.subspan(1);
  }
  while (!before.empty() && !after.empty() && before.back() == after.back()) {
    before = before.first(before.size() - 1);
    after = after.first(after.size() - 1);
  }
  Rect changed;
  for (const auto list : {before, after}) {
    for (const Draw& draw : list) changed = changed.united(draw.shownBounds().grown(1));
  }
  return snapped(changed).intersected(frame_.bounds());
}

const Image& Renderer::imageOf(const std::shared_ptr<const Bitmap>& bitmap) {
  return bitmaps_.try_emplace(bitmap, *bitmap).first->second;
}

const Image& Renderer::shrunk(PictureId id, const std::shared_ptr<const Image>& image,
                              const Draw& draw) {
  const Image* from = image.get();
  auto size = from->halvedFor(draw);
  if (size == std::pair{from->width(), from->height()}) return *from;
  // A zoom draws the same pictures smaller and smaller, or larger and larger: each half is made
  // once.
  Halves& kept = halves_[id];
  // Halves made from another copy of the picture are dropped. Holding the source keeps its address
  // from being reused, so comparing pointers is enough.
  if (kept.of != image) kept = {image};
  kept.drawn = true;
  for (std::size_t i = 0; size != std::pair{from->width(), from->height()}; ++i) {
    if (i == kept.halves.size() ||
        std::pair{kept.halves[i].width(), kept.halves[i].height()} != size) {
      // Later halves were made from this one, so they go with it. Adding one may move the others,
      // which is why from is set again below.
      kept.halves.erase(kept.halves.begin() + static_cast<std::ptrdiff_t>(i), kept.halves.end());
      kept.halves.push_back(from->resized(size.first, size.second));
    }
    from = &kept.halves[i];
    size = from->halvedFor(draw);
  }
  return *from;
}

Rect Renderer::render(DrawList draws) {
  const Rect changed = difference(draws);
  frame_.fill(changed, background_);
  for (const Draw& draw : draws) {
    if (draw.shownBounds().grown(1).intersected(changed).empty()) continue;
    if (draw.bitmap) {
      frame_.paint(imageOf(draw.bitmap), draw, changed);
    } else {
      const auto image = pictures_->get(draw.picture);
      frame_.paint(shrunk(draw.picture, image, draw), draw, changed);
    }
  }
  painted_ = std::move(draws);
  // This must follow the replacing of painted_, whose old list would still hold bitmaps no longer
  // drawn. A count of one means that only this map is left.
  std::erase_if(bitmaps_, [](const auto& entry) { return entry.first.use_count() == 1; });
  for (auto entry = halves_.begin(); entry != halves_.end();) {
    entry = std::exchange(entry->second.drawn, false) ? std::next(entry) : halves_.erase(entry);
  }
  return changed;
}

}  // namespace mirabont
