#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stage.h"

namespace mirabont {

/// The player could not do what a test asked for.
class PlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Whether the hit area and the rectangle share more than an edge. A turned ellipse counts as its
/// box.
bool meets(const HitArea& hit, const Rect& rect);

/// How a Player's gestures and the passing of frames reach the game.
class Controls {
 public:
  virtual ~Controls() = default;
  virtual void press(Point at) = 0;
  virtual void release(Point at) = 0;
  virtual void frame() = 0;
};

/// Plays the real art as a person would: it names a target, finds a point where that target is
/// really on top, and presses there. All that fails throws PlayError.
///
/// A target is an instance name, with as many of its ancestors' names before it as it takes to tell
/// it from others: "close_btn", "item_mc/close_btn". A ">" in place of the "/" asks for the parent.
class Player {
 public:
  /// Drives the stage directly, unless given other controls.
  explicit Player(Stage& stage, Controls* controls = nullptr)
      : stage_(stage), controls_(controls) {}

  /// Fails if the target is missing, hidden, covered or ambiguous.
  void tap(std::string_view target);
  void tapAt(Point at);
  bool canTap(std::string_view target) const { return !reachable(target).empty(); }

  void wait(int frames = 1);
  /// Lets frames pass until the condition holds; fails after a minute of game time.
  void waitUntil(const std::function<bool()>& condition, std::string_view what = "a condition");
  /// Waits until the target can be tapped.
  void waitFor(std::string_view target);

  /// The frontmost clip of that name, shown or not.
  Clip& clip(std::string_view target) const;
  /// Whether there is such a clip, and neither it nor any ancestor is hidden.
  bool sees(std::string_view target) const;

  /// The frontmost clip of that C++ type, if any.
  template <class T>
  T* find() const {
    T* found = nullptr;
    for (Clip* clip : stage_.root().subtree()) {
      if (auto* typed = dynamic_cast<T*>(clip)) found = typed;
    }
    return found;
  }

  /// A clip that a press can reach, and a point at which it does.
  struct Target {
    Clip* clip = nullptr;
    Point point;
    double room = 0;  ///< The side of the largest square of it that nothing covers.
  };
  /// Everything that a press can reach now.
  std::vector<Target> targets() const;

 private:
  std::vector<Target> reachable(std::string_view target) const;

  Stage& stage_;
  Controls* controls_;
};

}  // namespace mirabont
