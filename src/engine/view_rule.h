#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/condition.h"
#include "platform/clip.h"

namespace mirabont {

/// How a thing looks in a given play state: the frame of its clip or whether it shows, and the
/// rules of the named things inside it. Rules only read the state.
class ViewRule {
 public:
  using Draw = std::function<void(Clip&, const PlayState&)>;

  /// Leaves the clip itself as it is.
  ViewRule() = default;
  explicit ViewRule(Draw draw) : draw_(std::move(draw)) {}
  /// Always this frame.
  ViewRule(int frame) : ViewRule(FrameRef(frame)) {}
  ViewRule(const char* label) : ViewRule(FrameRef(label)) {}
  ViewRule(const std::string& label) : ViewRule(FrameRef(label)) {}

  /// This rule, and `part` for every clip inside, at any depth, whose name fits the pattern (see
  /// matchName). Where rules of several levels fit, the innermost one holds.
  [[nodiscard]] ViewRule with(std::string pattern, ViewRule part) const;
  /// The same for one clip, whatever its name.
  [[nodiscard]] ViewRule with(const Clip& clip, ViewRule part) const;

  /// Draws the clip and all inside it. A clip in the middle of a run is left to finish.
  void apply(Clip& clip, const PlayState& state) const;
  /// The clip and those inside it that apply() draws, whatever the state.
  [[nodiscard]] std::vector<const Clip*> drawnIn(const Clip& clip) const;

 private:
  struct Part;
  struct Level;
  explicit ViewRule(const FrameRef& frame);
  static void applyInside(Clip& clip, const PlayState& state, const Level& level);
  static void drawnInside(const Clip& clip, const Level& level, std::vector<const Clip*>& out);

  Draw draw_;
  std::vector<std::shared_ptr<const Part>> parts_;
};

/// One phase of a thing: the frame that it shows while the condition holds.
struct Phase {
  Condition when;
  FrameRef frame;
};

/// The frame of the first phase that holds, so the latest phase comes first.
ViewRule staged(std::vector<Phase> phases, FrameRef otherwise = 1);

ViewRule shownWhile(Condition condition);
/// For an item that still lies somewhere: shown until it is got.
ViewRule viewItemVisibleCheck(std::string item);
/// For a clip with a key item's number in its name: shown until that key item is found.
ViewRule viewKeyitemVisibleCheck();

// For the numbered display clips of a lock. The number is in the clip's name or its parent's.

/// Frame 1 shows the lock's lowest value.
ViewRule wheelFace(std::string lock);
/// Opaque for 1, transparent for 0.
ViewRule litCell(std::string lock);
/// Hidden for 0, else at the frame of that number: the item in a holder, or the holder of an item.
ViewRule placedPiece(std::string lock);

}  // namespace mirabont
