#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/play_body.h"
#include "engine/view_rule.h"

namespace mirabont {

class Lock;

/// Something that a tap, a solved lock or a frame of a run brings about. An empty one does nothing.
using Action = std::function<void()>;

/// Both, one after the other.
Action operator+(Action first, Action second);

/// The close-up of one place: a main view, and a tree of sub-views below it.
///
/// A subclass only declares its views, taps and locks. After every action the scene and its room
/// are drawn afresh from the play state, so no action has to know what shows it.
class Scene : public Clip {
 public:
  static constexpr char kMain[] = "main";
  /// The band that the back arrow, or the previous-view arrow in its place, keeps clear around
  /// it, so that a press that misses it sets off nothing else: a fingertip, 44 pixels on a screen
  /// 540 wide, the stage being 720 units wide.
  static constexpr double kBackArrowMargin = 44 * 720 / 540.0;

  struct View {
    std::string back = kMain;  ///< Where the previous-view button leads…
    /// …and how that view is then shown, if not as usual: a door just come through stands open.
    std::optional<ViewRule> back_shows;
    ViewRule draw = 1;  ///< How the view looks when it is entered.
  };

  /// An animation during which the view can neither be tapped nor left.
  struct Run {
    std::string from;  ///< The label that the view's clip, a RunClip, plays from.
    /// What happens on which frame. The last of them ends the run.
    std::map<int, Action> cues;
  };

  struct Tap {
    std::string pattern;
    Action action;
  };

  Scene();
  ~Scene() override;

  PlayBody& body() const { return ancestor<PlayBody>(); }
  PlayState& state() const { return body().state(); }
  /// The label of the view on show, and its clip.
  const std::string& currentView() const { return current_; }
  Clip& viewClip() const { return child(current_ == kMain ? "main_mc" : "zoom_mc"); }
  bool running() const { return !cues_.empty(); }
  /// The lock in the view on show, if any.
  Lock* currentLock() const;
  const std::map<std::string, View>& views() const { return views_; }
  const std::vector<Tap>& taps() const { return taps_; }
  /// How the scene is to be drawn now.
  ViewRule rule() const;

  // The shapes that actions are made of. A sound may be empty.

  Action sound(std::string id);
  /// Writes the play state to the episode's save slot.
  Action save();
  /// Opens a view, as it looks on entry.
  Action go(std::string view);
  /// Shows the view in a passing state, such as a door held open, until it is left or restored.
  Action reveal(ViewRule look, std::string sound = {});
  /// Shows the view as it looks on entry.
  Action restore(std::string sound = {});
  /// Picks up an item.
  Action take(std::string item);
  /// Gives an item a used state and ends the selection. What follows must see to the saving.
  Action expend(std::string item, int state = kUsed);
  /// expend(), then plays the sound and saves.
  Action spend(std::string item, std::string sound, int state = kUsed);
  /// spend() if the item is selected.
  Action use(std::string item, std::string sound, Action otherwise = {});
  /// Something locked: the first tap with its key unlocks it, and later ones open it.
  Action unlockWith(std::string key, Action open);
  /// Sets a flag of the play state, plays the sound and saves.
  Action raise(std::string flag, std::string sound);
  Action when(Condition condition, Action then, Action otherwise = {});
  Action run(Run run);
  /// Checks, as the scene is declared, that the clip of a view reaches the frames of a run.
  void checkRun(const std::string& view, const FrameRef& from, std::span<const int> cues) const;

 protected:
  /// Declares the scene, with the operations below.
  virtual void declare() {}

  /// A view, opened by the button "<label>_btn"; or, for kMain, how the main view is drawn.
  void view(const std::string& label, View view);
  /// Views that are only pictures, or whose things all have rules of the room.
  void pictures(const std::vector<std::string>& labels, const std::string& back = kMain);
  /// The pattern is as for matchName(). A later declaration holds over an earlier one. Buttons
  /// named "…_locked_btn" rattle, and "keyitem_<k>_btn" is that key item, without being declared.
  void onTap(std::string pattern, Action action);
  /// A rule for this scene alone, which holds over the room's.
  void object(std::string pattern, ViewRule rule);
  template <class Kind>
  void lock(typename Kind::Spec spec) {
    addLock(std::make_unique<Kind>(*this, std::move(spec)));
  }

  /// While an action runs: the name that was tapped, and the number or letter that its wildcard
  /// met.
  const std::string& tappedName() const { return tapped_name_; }
  int tappedNumber() const { return tapped_number_; }

 private:
  friend class RunClip;

  void start() override;
  void addLock(std::unique_ptr<Lock> lock);
  void systemZoomPlaceMoveSet(const std::string& label);
  void movePrevBtnClick();
  void placeClick(const std::string& name);
  void runReached(int frame);
  void perform(const Action& action);
  Clip& wayBack() const { return child(current_ == kMain ? "back_btn" : "prev_btn"); }

  std::map<std::string, View> views_;
  std::vector<Tap> taps_;
  ViewRule objects_;
  std::vector<std::unique_ptr<Lock>> locks_;

  std::string current_ = kMain;
  std::optional<ViewRule> passing_look_;
  std::map<int, Action> cues_;
  std::string tapped_name_;
  int tapped_number_ = 0;
};

/// The clip of a view that has runs. It tells its scene of each frame that it reaches.
class RunClip : public Clip {
  void enterFrame(int frame) override;
};

}  // namespace mirabont
