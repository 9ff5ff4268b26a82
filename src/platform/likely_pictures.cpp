#include "platform/likely_pictures.h"

#include <map>
#include <set>

#include "platform/stage.h"

namespace mirabont {
namespace {

/// One change of frame is as unlikely as this many steps towards the root.
constexpr int kFrameChangeCost = 2;

int depthOf(const Clip& clip) { return clip.parent() ? 1 + depthOf(*clip.parent()) : 0; }

}  // namespace

std::vector<PictureId> likelyPictures(Clip& root) {
  const ArtLibrary& library = root.stage().library();
  std::multimap<int, const Element*> cheapest_first;
  const auto offer = [&](const Symbol& symbol, int frame, int cost, bool in_tree) {
    for (const Element& element : symbol.elements) {
      const bool present = element.frames[frame];
      // A child that is in the tree speaks for itself, from the frame that it is really on.
      if (present && in_tree && element.kind == Element::Kind::Child) continue;
      cheapest_first.emplace(present ? cost : cost + kFrameChangeCost, &element);
    }
  };
  for (const Clip* clip : root.subtree())
    offer(clip->symbol(), clip->frame(), -depthOf(*clip), true);

  std::vector<PictureId> pictures;
  std::set<PictureId> listed;
  std::set<SymbolId> opened;
  while (!cheapest_first.empty()) {
    const auto [cost, element] = *cheapest_first.begin();
    cheapest_first.erase(cheapest_first.begin());
    if (element->kind == Element::Kind::Picture && listed.insert(element->picture).second) {
      pictures.push_back(element->picture);
    } else if (element->kind == Element::Kind::Child && opened.insert(element->symbol).second) {
      offer(library[element->symbol], 1, cost, false);
    }
  }
  return pictures;
}

}  // namespace mirabont
