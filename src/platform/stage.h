#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clip.h"
#include "platform/clip_registry.h"
#include "platform/tree_walk.h"

namespace mirabont {

inline constexpr int kFrameRate = 24;

/// Owns a display tree and drives it: frames, scripts and pointer input, all in stage units.
/// It knows no screen and no clock; a host calls tick() at frameRate() and shows draws().
class Stage {
 public:
  /// Told of each ContractError, after which the stage carries on. Any other exception that a
  /// script, a listener or an event lets out is told as one too, with the path of the clip it came
  /// from.
  using ErrorHandler = std::function<void(const ContractError&)>;

  /// The library and the registry must outlive the stage.
  Stage(const ArtLibrary& library, const ClipRegistry& registry, ErrorHandler on_error);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  /// Makes the root clip from the library and runs its first frame. Call once, before all else.
  Clip& open(std::string_view class_name);
  Clip& root() const { return *root_; }
  const ArtLibrary& library() const { return library_; }

  int frameRate() const { return frame_rate_; }
  /// At 0, tick() does nothing; input and events still arrive.
  void setFrameRate(int rate) { frame_rate_ = rate; }
  /// One frame: playing clips advance, then the per-frame callbacks run, parents first.
  void tick();

  void pointerDown(Point at);
  void pointerMove(Point at);
  void pointerUp(Point at);
  /// The pointer has left the screen, or the system has taken the gesture: no tap follows.
  void pointerCancel();
  Point pointer() const { return pointer_; }
  bool showsHandCursor() const;

  /// Runs an event from outside the tree (network, advert, lifecycle) as the stage runs its own:
  /// broken contracts are reported, and removed clips are freed when it is over.
  void deliver(const std::function<void()>& event);

  DrawList draws() const { return TreeWalk::draws(*root_); }
  std::vector<HitArea> hitAreas() const { return TreeWalk::hitAreas(*root_); }
  /// The clip that a press there would go to, if any.
  Clip* targetAt(Point at) const;
  /// Whether the picture may have changed since the last call.
  bool takeChanged() { return std::exchange(changed_, false); }

 private:
  friend class Clip;

  SymbolId exported(std::string_view class_name) const;
  std::unique_ptr<Clip> create(SymbolId id, Clip* parent, const std::string& name);
  void scheduleScripts(Clip& clip);
  void runDueScripts();
  /// Runs the action for the clip, if any, and tells the error handler of whatever it throws.
  void guarded(const std::function<void()>& action, const Clip* clip = nullptr);
  void keepUntilIdle(std::unique_ptr<Clip> clip) { removed_.push_back(std::move(clip)); }
  void markChanged() { changed_ = true; }
  Clip* hover(Clip* target);
  void dispatch(PointerEvent event, Clip* target);

  const ArtLibrary& library_;
  const ClipRegistry& registry_;
  ErrorHandler on_error_;
  std::unique_ptr<Clip> root_;
  std::vector<std::unique_ptr<Clip>> removed_;
  std::deque<Clip*> due_scripts_;
  bool in_script_ = false;
  int event_depth_ = 0;
  int frame_rate_ = kFrameRate;
  bool changed_ = true;

  Point pointer_;
  Clip* hovered_ = nullptr;
  Clip* pressed_ = nullptr;
};

}  // namespace mirabont
