/*
 * Finds points where a press would land on a named clip, and presses there. targets() measures how
 * much of each hit area the areas in front leave free and keeps the roomiest spot per clip;
 * reachable() filters these by name, and tap() and waitFor() rest on that. clip() and sees()
 * search the clip tree instead, so they also find clips that are covered. Gestures and frames go
 * through the Controls if there are some, else straight to the stage.
 */
#include "support/player.h"

#include <fmt/core.h>

#include <span>

namespace mirabont {
namespace {

constexpr int kPatience = 60 * kFrameRate;

bool matches(const Clip& clip, std::string_view target) {
  // Names are matched from the last one backwards: for "a/b>c", the clip must be c, its parent b,
  // and some ancestor of b must be a. Without a separator, npos + 1 wraps to 0 and the whole
  // target is the name.
  const auto slash = target.find_last_of("/>");
  if (clip.name() != target.substr(slash + 1)) return false;
  if (slash == target.npos) return true;
  for (const Clip* ancestor = clip.parent(); ancestor; ancestor = ancestor->parent()) {
    if (matches(*ancestor, target.substr(0, slash))) return true;
    if (target[slash] == '>') break;
  }
  return false;
}

double shorterSide(const Rect& r) { return std::min(r.width, r.height); }

/// The part of `area` that holds the largest square which other targets' boxes leave free.
Rect freePart(const Rect& area, const Clip* target, std::span<const HitArea> above,
              Rect best = {}) {
  // No square in the area can exceed its shorter side, so areas that cannot beat the best so far
  // are dropped, empty ones included.
  if (shorterSide(area) <= shorterSide(best)) return best;
  for (std::size_t i = 0; i < above.size(); ++i) {
    const Rect cover = above[i].area.intersected(area);
    if (above[i].target == target || shorterSide(cover) < 1e-6) continue;
    // A square clear of the cover lies wholly to one side of it, so these four overlapping strips
    // miss none. In a 100 by 100 area with a cover over 60 to 100 across and 0 to 30 down, the
    // left strip offers 60 and the bottom one 70, which wins.
    for (const Rect& side :
         {Rect::between({area.x, area.y}, {cover.x, area.bottom()}),
          Rect::between({area.x, area.y}, {area.right(), cover.y}),
          Rect::between({cover.right(), area.y}, {area.right(), area.bottom()}),
          Rect::between({area.x, cover.bottom()}, {area.right(), area.bottom()})}) {
      // Areas up to i need no second look: they either miss this area, and so its parts, or belong
      // to the target itself.
      best = freePart(side, target, above.subspan(i + 1), best);
    }
    return best;
  }
  return area;
}

/// Whether the square lies within the hit area.
bool holds(const HitArea& hit, const Rect& square) {
  if (!hit.area.contains(square)) return false;
  if (!hit.to_disc) return true;
  // An ellipse is convex, so it holds the square if it holds the corners.
  const auto inside = [&](Point corner) {
    // to_disc maps the ellipse onto the unit circle about the origin.
    const Point q = hit.to_disc->map(corner);
    return q.x * q.x + q.y * q.y <= 1;
  };
  return inside({square.x, square.y}) && inside({square.right(), square.y}) &&
         inside({square.x, square.bottom()}) && inside({square.right(), square.bottom()});
}

/// The largest square in a round area, or under a round one, that other targets leave free: found
/// by trying centres on ever finer grids, and growing a square about each as far as it stays free.
Rect freeSquare(const HitArea& hit, std::span<const HitArea> above) {
  constexpr int kSteps = 16, kPasses = 3, kHalvings = 20;
  std::vector<const HitArea*> covers;
  for (const HitArea& other : above) {
    if (other.target != hit.target && meets(other, hit.area)) covers.push_back(&other);
  }
  const auto free = [&](const Rect& square) {
    return holds(hit, square) && std::ranges::none_of(covers, [&](const HitArea* cover) {
             return meets(*cover, square);
           });
  };
  const auto squareAt = [](Point centre, double side) {
    return Rect{centre.x - side / 2, centre.y - side / 2, side, side};
  };
  Rect best;
  Rect region = hit.area;
  for (int pass = 0; pass < kPasses; ++pass) {
    const double step_x = region.width / kSteps, step_y = region.height / kSteps;
    for (int i = 0; i < kSteps; ++i) {
      for (int j = 0; j < kSteps; ++j) {
        const Point centre{region.x + (i + 0.5) * step_x, region.y + (j + 0.5) * step_y};
        double low = 0, high = shorterSide(hit.area);
        // If a square is free, so is any smaller one about the same centre, which is what makes
        // the halving valid: low stays a side known to be free. Centres where even a tiny square
        // fails are skipped.
        if (!free(squareAt(centre, high / 1024))) continue;
        for (int k = 0; k < kHalvings; ++k) {
          const double side = (low + high) / 2;
          (free(squareAt(centre, side)) ? low : high) = side;
        }
        if (low > best.width) best = squareAt(centre, low);
      }
    }
    if (best.empty()) break;
    // The next pass searches only around the best centre, with a margin of one step of the grid
    // just used.
    region = squareAt(best.centre(), 0).grown(std::max(step_x, step_y));
  }
  return best;
}

}  // namespace

bool meets(const HitArea& hit, const Rect& rect) {
  const Rect common = hit.area.intersected(rect);
  if (shorterSide(common) < 1e-6) return false;
  if (!hit.to_disc || !hit.to_disc->axisAligned()) return true;
  const Rect q = hit.to_disc->map(common);
  // The distance from the disc's centre to the nearest point of the box. A box from 0.8 to 1 on
  // both axes gives 1.28 when squared and summed, so it misses the disc although it lies within
  // its bounds.
  const double dx = std::max({q.x, -q.right(), 0.0}), dy = std::max({q.y, -q.bottom(), 0.0});
  return dx * dx + dy * dy < 1;
}

std::vector<Player::Target> Player::targets() const {
  const auto areas = stage_.hitAreas();
  std::vector<Target> found;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // A clear band is no target itself, but it stays in the list and so still covers what lies
    // before it there.
    if (areas[i].clear_band) continue;
    const auto above = std::span(areas).subspan(i + 1);
    // Cutting into strips is exact for rectangles only, so an ellipse, here or on top, calls for
    // the search by grid.
    const bool round = areas[i].to_disc || std::ranges::any_of(above, [&](const HitArea& other) {
                         return other.to_disc && meets(other, areas[i].area);
                       });
    const Rect part =
        round ? freeSquare(areas[i], above) : freePart(areas[i].area, areas[i].target, above);
    const Target target{areas[i].target, part.centre(), shorterSide(part)};
    if (target.room < 1) continue;
    // A clip may own several hit areas. Keeping one entry for each clip stops tap() from calling
    // it ambiguous.
    const auto known = std::ranges::find(found, target.clip, &Target::clip);
    if (known == found.end()) {
      found.push_back(target);
    } else if (target.room > known->room) {
      *known = target;
    }
  }
  return found;
}

std::vector<Player::Target> Player::reachable(std::string_view target) const {
  auto found = targets();
  std::erase_if(found, [&](const Target& candidate) { return !matches(*candidate.clip, target); });
  return found;
}

void Player::tap(std::string_view target) {
  const auto found = reachable(target);
  if (found.size() == 1) return tapAt(found[0].point);
  std::string offered;
  for (const Target& other : targets()) offered += " " + other.clip->name();
  throw PlayError(fmt::format("{} is {}; within reach:{}", target,
                              found.empty() ? "missing, hidden or covered" : "ambiguous", offered));
}

void Player::tapAt(Point at) {
  controls_ ? controls_->press(at) : stage_.pointerDown(at);
  controls_ ? controls_->release(at) : stage_.pointerUp(at);
}

void Player::wait(int frames) {
  for (; frames > 0; --frames) controls_ ? controls_->frame() : stage_.tick();
}

void Player::waitUntil(const std::function<bool()>& condition, std::string_view what) {
  // The condition is tested before any frame passes, so one that already holds costs no game time.
  for (int frames = 0; !condition(); ++frames) {
    if (frames == kPatience) throw PlayError(fmt::format("waited in vain for {}", what));
    wait();
  }
}

void Player::waitFor(std::string_view target) {
  waitUntil([&] { return canTap(target); }, target);
}

Clip& Player::clip(std::string_view target) const {
  Clip* found = nullptr;
  for (Clip* clip : stage_.root().subtree()) {
    // No early exit: the last match in the subtree's order is the one wanted.
    if (matches(*clip, target)) found = clip;
  }
  if (!found) throw PlayError(fmt::format("there is no {}", target));
  return *found;
}

bool Player::sees(std::string_view target) const {
  return std::ranges::any_of(stage_.root().subtree(), [&](const Clip* clip) {
    if (!matches(*clip, target)) return false;
    while (clip && clip->visible()) clip = clip->parent();
    // The climb passes the root, and ends at null, only if the clip and all its ancestors are
    // visible.
    return clip == nullptr;
  });
}

}  // namespace mirabont
