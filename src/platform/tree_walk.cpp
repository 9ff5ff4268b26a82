/*
 * Turns a clip tree into two flat lists in stage coordinates, one of pictures to draw and one of
 * places that take input. Both come from the same recursive walk, which hands each clip a context
 * combined from its ancestors and calls a visitor for what the clip shows. The visiting order is
 * the back-to-front order, so the two lists agree on what lies in front.
 */
#include "platform/tree_walk.h"

#include <iterator>

#include "platform/stage.h"

namespace mirabont {
namespace {

/// Absorbs rounding, so that a view hides another view of the same size.
constexpr double kCoverSlack = 0.01;

}  // namespace

/// What a clip inherits from its ancestors.
struct TreeWalk::Context {
  Matrix matrix;
  double alpha = 1;
  // In stage coordinates; unset means that nothing limits the view.
  std::optional<Rect> crop;
  Clip* target = nullptr;
  bool in_button = false;
  bool takes_input = true;
};

template <class Visitor>
void TreeWalk::walk(Clip& clip, const Context& outer, Visitor& visitor) {
  if (!clip.visible_) return;
  // The outermost clip that takes its children's input stays the target for everything below it,
  // even for another such clip.
  Context context{.matrix = outer.matrix * clip.matrix(),
                  .alpha = outer.alpha * clip.alpha(),
                  .crop = outer.crop,
                  .target = outer.in_button ? outer.target : &clip,
                  .in_button = outer.in_button || clip.takes_childrens_input_,
                  .takes_input = outer.takes_input && clip.input_enabled_};
  if (clip.symbol_->crop) {
    const Rect own = context.matrix.map(*clip.symbol_->crop);
    context.crop = outer.crop ? own.intersected(*outer.crop) : own;
  }

  const auto& elements = clip.symbol_->elements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    // A clip placed for an element is walked at that element's depth, so it stays behind later
    // elements.
    if (clip.placed_[i]) {
      walk(*clip.placed_[i], context, visitor);
    } else if (element.frames[clip.frame_]) {
      visitor(context, element, nullptr);
    }
  }
  if (clip.bitmap_) visitor(context, Element{.area = clip.bitmap_area_}, clip.bitmap_);
  for (const auto& added : clip.added_) walk(*added, context, visitor);
}

DrawList TreeWalk::draws(Clip& root) {
  const ArtLibrary& library = root.stage().library();
  DrawList list;
  auto visitor = [&](const Context& at, const Element& element,
                     const std::shared_ptr<const Bitmap>& bitmap) {
    if (element.kind != Element::Kind::Picture || at.alpha <= 0) return;
    const Draw draw{element.picture, bitmap, element.area, at.matrix, at.alpha, at.crop};
    const Rect shown = draw.shownBounds();
    if (shown.empty()) return;
    // A turned picture does not fill its bounds, so it must not hide what shows at their corners.
    if (!bitmap && library[element.picture].opaque && at.alpha >= 1 && at.matrix.axisAligned()) {
      std::erase_if(list, [cover = shown.grown(kCoverSlack)](const Draw& behind) {
        return cover.contains(behind.shownBounds());
      });
    }
    list.push_back(draw);
  };
  walk(root, {}, visitor);
  return list;
}

// Alpha plays no part here: a visible clip at alpha 0 still takes input.
std::vector<HitArea> TreeWalk::hitAreas(Clip& root) {
  std::vector<HitArea> areas;
  auto visitor = [&](const Context& at, const Element& element,
                     const std::shared_ptr<const Bitmap>&) {
    if (element.kind != Element::Kind::HitArea || !at.takes_input) return;
    HitArea hit{.target = at.target, .area = at.matrix.map(element.area)};
    if (element.shape == Element::Shape::Ellipse) {
      const Rect& box = element.area;
      // For a box 40 by 20 centred on (50, 30), the disc's (1, 0) becomes (70, 30) before the
      // clip's matrix applies.
      const Matrix from_disc = at.matrix * Matrix::translation(box.centre().x, box.centre().y) *
                               Matrix::scaling(box.width / 2, box.height / 2);
      if (!from_disc.invertible()) return;
      hit.area = at.matrix.mapEllipse(box);
      hit.to_disc = from_disc.inverted();
    }
    if (at.crop) hit.area = hit.area.intersected(*at.crop);
    if (hit.area.empty()) return;
    if (const double margin = at.target->clearMargin(); margin > 0) {
      // Growing can pass the crop again, hence the second cut.
      HitArea band{.target = at.target, .area = hit.area.grown(margin), .clear_band = true};
      if (at.crop) band.area = band.area.intersected(*at.crop);
      // Below every tap area of its own, so that none of them is covered by it.
      auto before = areas.end();
      while (before != areas.begin() && std::prev(before)->target == at.target) --before;
      // With band and area A listed, a second area B of that target gives new band, old band, A,
      // B.
      areas.insert(before, std::move(band));
    }
    areas.push_back(std::move(hit));
  };
  walk(root, {}, visitor);
  return areas;
}

}  // namespace mirabont
