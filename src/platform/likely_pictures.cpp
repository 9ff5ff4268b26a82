#include "platform/likely_pictures.h"

#include "platform/stage.h"

namespace mirabont {
namespace {

/// One change of frame is as unlikely as this many steps towards the root.
constexpr int kFrameChangeCost = 2;

int depthOf(const Clip& clip) { return clip.parent() ? 1 + depthOf(*clip.parent()) : 0; }

/// Elements by cost, each cost's in the order offered. Costs taken never fall, so one pass over
/// the buckets from the cheapest takes them all in order, those offered meanwhile included.
class BucketQueue {
 public:
  explicit BucketQueue(int least_cost) : least_(least_cost) {}

  void push(int cost, const Element* element) {
    const auto index = static_cast<std::size_t>(cost - least_);
    if (index >= buckets_.size()) buckets_.resize(index + 1);
    buckets_[index].push_back(element);
  }

  /// Calls `take(cost, element)` for each, cheapest first; `take` may push more.
  void drain(const auto& take) {
    for (std::size_t index = 0; index < buckets_.size(); ++index) {
      // Not a range: `take` may add to this bucket and to the list of buckets.
      for (std::size_t i = 0; i < buckets_[index].size(); ++i) {
        take(least_ + static_cast<int>(index), buckets_[index][i]);
      }
    }
  }

 private:
  int least_;
  std::vector<std::vector<const Element*>> buckets_;
};

}  // namespace

std::vector<PictureId> likelyPictures(Clip& root) {
  const ArtLibrary& library = root.stage().library();
  std::vector<std::pair<const Clip*, int>> in_tree;  // With each clip's depth.
  int deepest = 0;
  for (const Clip* clip : root.subtree()) {
    in_tree.emplace_back(clip, depthOf(*clip));
    deepest = std::max(deepest, in_tree.back().second);
  }

  BucketQueue cheapest_first(-deepest);
  const auto offer = [&](const Symbol& symbol, int frame, int cost, bool tree) {
    for (const Element& element : symbol.elements) {
      const bool present = element.frames[frame];
      // A child that is in the tree speaks for itself, from the frame that it is really on.
      if (present && tree && element.kind == Element::Kind::Child) continue;
      cheapest_first.push(present ? cost : cost + kFrameChangeCost, &element);
    }
  };
  for (const auto& [clip, depth] : in_tree) offer(clip->symbol(), clip->frame(), -depth, true);

  std::vector<PictureId> pictures;
  std::vector<bool> listed(library.pictures.size()), opened(library.symbols.size());
  const auto first_time = [](std::vector<bool>& seen, auto id) {
    const auto index = static_cast<std::size_t>(id);
    if (index >= seen.size()) seen.resize(index + 1);
    if (seen[index]) return false;
    seen[index] = true;
    return true;
  };
  cheapest_first.drain([&](int cost, const Element* element) {
    if (element->kind == Element::Kind::Picture && first_time(listed, element->picture)) {
      pictures.push_back(element->picture);
    } else if (element->kind == Element::Kind::Child && first_time(opened, element->symbol)) {
      offer(library[element->symbol], 1, cost, false);
    }
  });
  return pictures;
}

}  // namespace mirabont
