#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "support/test_game.h"

namespace mirabont {

/// What can be done in one play state.
struct Survey {
  std::set<PlayState> next;  ///< The states that one move leads to.
  bool ends = false;         ///< One move reaches the ending.
  int hint = 0;
  int last_hint = 0;
  std::set<std::string> faults;
  /// Tap areas within the back arrow's margin, as "<view>: <target>", with what to tell of each.
  std::map<std::string, std::string> near_back;
  std::set<std::string> declared;  ///< Places, views, taps and close-up actions of the code…
  std::set<std::string> reached;   ///< …and those of them that play came upon.
};

/// Walks through every view of an episode in one play state, and tries every target there with
/// every selection, by real taps. Entering a lock's answer counts as one move.
class Surveyor {
 public:
  /// Is shown each view, with a name for it.
  using Viewer = std::function<void(TestGame&, const std::string& view)>;

  explicit Surveyor(int episode, Viewer viewer = {});

  const PlayState& newGame() const { return new_game_; }
  Survey survey(const PlayState& state);

 private:
  /// The way to a view: a room, and the taps from there.
  struct Way {
    int room = 1;
    std::vector<Point> taps;
  };
  struct Target {
    std::string name;
    Point point;
  };

  void walkTo(const Way& way);
  void visit(const Way& way);
  std::vector<Target> inspectView();
  void noteDeclarations();
  void checkBackArrowMargin();
  void tryTarget(const Way& way, const Target& target);
  void tryLock(const Way& way);
  bool recordMove();
  void collectKeyItems();
  std::string viewName();
  std::string viewSignature();

  TestGame game_;
  Viewer viewer_;
  PlayState new_game_;
  PlayState state_;
  Survey survey_;
  std::set<std::string> seen_views_;
  std::vector<Way> ways_to_visit_;
  bool in_place_ = false;  ///< The game stands at the view being visited, unchanged.
};

}  // namespace mirabont
