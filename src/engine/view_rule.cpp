/*
 * Draws a tree of clips from a play state. The walk starts at the clip itself and goes down
 * through its children, and a nested rule that fits opens a new Level, whose own parts are tried
 * before those further out. drawnIn takes the same walk without a state, so both walks must keep
 * choosing rules alike. The functions at the end build common rules as lambdas that hold copies of
 * their arguments.
 */
#include "engine/view_rule.h"

#include <ranges>

#include "platform/instance_name.h"

namespace mirabont {
namespace {

/// The entry of a lock's setting that a display clip stands for.
int shownValue(const Clip& clip, const Code& setting) {
  // The clip's own number wins over its parent's. Numbers count from 1, so 3 reads setting[2]; a
  // number below 1 or past the end is a breach.
  const int own = nameNumber(clip.name());
  const int number = own > 0 ? own : nameNumber(clip.parent()->name());
  if (number < 1 || number > std::ssize(setting)) clip.breach("the lock has no such position");
  return setting[number - 1];
}

}  // namespace

struct ViewRule::Part {
  std::string pattern;
  const Clip* clip = nullptr;
  ViewRule rule;
};

/// The rules in force at one depth of the tree.
struct ViewRule::Level {
  const ViewRule& rule;
  const Level* outer = nullptr;

  // Searches backwards, so of two parts that fit at one level the one added last holds. Only when
  // none fits does the search go outwards.
  const ViewRule* ruleFor(const Clip& clip) const {
    for (const auto& part : std::views::reverse(rule.parts_)) {
      if (part->clip ? part->clip == &clip : matchName(part->pattern, clip.name()).has_value()) {
        return &part->rule;
      }
    }
    return outer ? outer->ruleFor(clip) : nullptr;
  }
};

ViewRule::ViewRule(const FrameRef& frame)
    : draw_([frame](Clip& clip, const PlayState&) { clip.show(frame); }) {}

ViewRule ViewRule::with(std::string pattern, ViewRule part) const {
  // Works on a copy, so a rule shared between a room and a scene is not changed by adding to it.
  ViewRule whole = *this;
  whole.parts_.emplace_back(new Part{.pattern = std::move(pattern), .rule = std::move(part)});
  return whole;
}

ViewRule ViewRule::with(const Clip& clip, ViewRule part) const {
  ViewRule whole = *this;
  whole.parts_.emplace_back(new Part{.clip = &clip, .rule = std::move(part)});
  return whole;
}

void ViewRule::apply(Clip& clip, const PlayState& state) const {
  if (draw_ && !clip.playing()) draw_(clip, state);
  applyInside(clip, state, {*this});
}

void ViewRule::applyInside(Clip& clip, const PlayState& state, const Level& level) {
  for (Clip* child : clip.children()) {
    const ViewRule* rule = child->name().empty() ? nullptr : level.ruleFor(*child);
    if (rule && rule->draw_ && !child->playing()) rule->draw_(*child, state);
    // The new Level lives on the stack and points to the outer one, which is valid because the
    // outer call is still running. A playing clip is not redrawn itself, but the walk still goes
    // inside it.
    applyInside(*child, state, rule ? Level{*rule, &level} : level);
  }
}

std::vector<const Clip*> ViewRule::drawnIn(const Clip& clip) const {
  std::vector<const Clip*> drawn;
  if (draw_) drawn.push_back(&clip);
  drawnInside(clip, {*this}, drawn);
  return drawn;
}

void ViewRule::drawnInside(const Clip& clip, const Level& level, std::vector<const Clip*>& out) {
  for (const Clip* child : clip.children()) {
    const ViewRule* rule = child->name().empty() ? nullptr : level.ruleFor(*child);
    if (rule && rule->draw_) out.push_back(child);
    drawnInside(*child, rule ? Level{*rule, &level} : level, out);
  }
}

ViewRule staged(std::vector<Phase> phases, FrameRef otherwise) {
  return ViewRule([=](Clip& clip, const PlayState& state) {
    const auto now =
        std::ranges::find_if(phases, [&](const Phase& p) { return p.when.holds(state); });
    clip.show(now == phases.end() ? otherwise : now->frame);
  });
}

ViewRule shownWhile(Condition condition) {
  return ViewRule([=](Clip& clip, const PlayState& s) { clip.setVisible(condition.holds(s)); });
}

ViewRule viewItemVisibleCheck(std::string item) { return shownWhile(!got(std::move(item))); }

ViewRule viewKeyitemVisibleCheck() {
  return ViewRule([](Clip& clip, const PlayState& state) {
    clip.setVisible(numbered(clip, state.keyitem_array, nameNumber(clip.name()), "key item") != 1);
  });
}

ViewRule wheelFace(std::string lock) {
  return ViewRule([=](Clip& clip, const PlayState& state) {
    // The lock must declare a Setting, as its min is read here. With a min of 0 a value of 3 shows
    // frame 4; with a min of 1 a value of 6 shows frame 6.
    clip.show(shownValue(clip, state.setting(lock)) - state.lock(lock).setting->min + 1);
  });
}

ViewRule litCell(std::string lock) {
  return ViewRule(
      [=](Clip& clip, const PlayState& s) { clip.setAlpha(shownValue(clip, s.setting(lock))); });
}

ViewRule placedPiece(std::string lock) {
  return ViewRule([=](Clip& clip, const PlayState& state) {
    const int value = shownValue(clip, state.setting(lock));
    clip.setVisible(value > 0);
    if (value > 0) clip.show(value);
  });
}

}  // namespace mirabont
