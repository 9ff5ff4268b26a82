#include "support/player.h"

#include <fmt/core.h>

#include <span>

namespace mirabont {
namespace {

constexpr int kPatience = 60 * kFrameRate;

bool matches(const Clip& clip, std::string_view target) {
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

/// The part of `area` that holds the largest square which other targets' areas leave free.
Rect freePart(const Rect& area, const Clip* target, std::span<const HitArea> above,
              Rect best = {}) {
  if (shorterSide(area) <= shorterSide(best)) return best;
  for (std::size_t i = 0; i < above.size(); ++i) {
    const Rect cover = above[i].area.intersected(area);
    if (above[i].target == target || shorterSide(cover) < 1e-6) continue;
    for (const Rect& side :
         {Rect::between({area.x, area.y}, {cover.x, area.bottom()}),
          Rect::between({area.x, area.y}, {area.right(), cover.y}),
          Rect::between({cover.right(), area.y}, {area.right(), area.bottom()}),
          Rect::between({area.x, cover.bottom()}, {area.right(), area.bottom()})}) {
      best = freePart(side, target, above.subspan(i + 1), best);
    }
    return best;
  }
  return area;
}

}  // namespace

std::vector<Player::Target> Player::targets() const {
  const auto areas = stage_.hitAreas();
  std::vector<Target> found;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const Rect part = freePart(areas[i].area, areas[i].target, std::span(areas).subspan(i + 1));
    const Target target{areas[i].target, part.centre(), shorterSide(part)};
    if (target.room < 1) continue;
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
    if (matches(*clip, target)) found = clip;
  }
  if (!found) throw PlayError(fmt::format("there is no {}", target));
  return *found;
}

bool Player::sees(std::string_view target) const {
  return std::ranges::any_of(stage_.root().subtree(), [&](const Clip* clip) {
    if (!matches(*clip, target)) return false;
    while (clip && clip->visible()) clip = clip->parent();
    return clip == nullptr;
  });
}

}  // namespace mirabont
