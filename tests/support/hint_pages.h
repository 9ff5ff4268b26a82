#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace mirabont {

/// A view of the play that a hint page shows, frozen, as the art compiler found it: the view
/// `view` of the scene at `place` in room `room`, or the room itself where both are empty.
struct Glimpse {
  int page = 0;
  int room = 0;
  std::string place;
  std::string view;
  std::string frame;
  std::optional<Rect> seen;  ///< The part of the view on the page, if not all of it.
  std::map<std::string, std::string> frames;  ///< Of its named clips: a frame, or "hidden"…
  std::set<std::string> chosen;               ///< …and those whose frame the page chose.
};

/// The glimpses of an episode's hint pages.
std::vector<Glimpse> hintGlimpses(int episode);

/// An episode's walkthrough, played to see each hint page's step.
struct HintWalk {
  explicit HintWalk(int episode);

  std::map<int, PlayState> states;  ///< Where each page becomes the current one.
  /// The looks that each page's step brought the views of scenes to, by "room place view".
  std::map<int, std::map<std::string, std::set<std::string>>> brought;
};

/// Shows the glimpsed view afresh on a play screen of the game, in the state where its page becomes
/// the current one, and finds where the part of it on the page draws otherwise what the view's
/// rules draw: things that are there or gone, and the frame of every thing that shows state.
///
/// The page may show the view in a passing look, such as a door held open, that the player brought
/// about before the step; not one that the play gives in another state, or that the step itself
/// brings about. What shows a lock's setting (wheels, lit cells) is the player's to set; and the
/// page of a lock may set its display to the answer, by naming what it sets.
///
/// Each is given as "<page> <clip>", the clip being the view itself for its own frame, with what to
/// tell of it.
std::map<std::string, std::string> drift(TestGame& game, const HintWalk& walk,
                                         const Glimpse& glimpse);

}  // namespace mirabont
