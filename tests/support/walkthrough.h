#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/player.h"

namespace mirabont {

/// An episode played from the home screen to its clear mark, read from tests/walkthroughs/epN.txt.
///
/// Each word is a target to tap, once all has come to rest; "name*3" taps it three times. A line
/// "hint 7" says which hint fits at that point. "#" starts a comment.
class Walkthrough {
 public:
  struct Step {
    int line = 0;
    std::string target;  ///< Empty for a hint.
    int hint = 0;
  };

  explicit Walkthrough(int episode);

  const std::vector<Step>& steps() const { return steps_; }
  /// The same walkthrough, cut short.
  Walkthrough firstSteps(std::size_t count) const;
  /// Plays it from the home screen. Throws PlayError, naming the line.
  void play(Player& player, const std::function<void(const Step&)>& after_step = {}) const;

 private:
  std::string file_;
  std::vector<Step> steps_;
};

/// The episodes that have a walkthrough.
std::vector<int> episodeNumbers();

/// Lets frames pass until no zoom and no run is under way.
void settle(Player& player);

}  // namespace mirabont
