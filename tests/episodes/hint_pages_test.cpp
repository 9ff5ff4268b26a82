#include <gtest/gtest.h>

#include "support/hint_pages.h"
#include "support/to_mend.h"

namespace mirabont {
namespace {

// Where a page becomes the current one, every view that it shows must look as the play draws it
// then: what was taken before the step gone, what was opened open, and nothing of the step's own
// doing done. An arrow, a ring or a hand shows the action.
TEST(HintPages, ShowTheirViewsAsThePlayDrawsThemAtTheirStep) {
  const std::vector<Glimpse> glimpses = hintGlimpses(EPISODE);
  ASSERT_FALSE(glimpses.empty());
  const HintWalk walk(EPISODE);
  TestGame game;
  game.startNewGame(EPISODE);
  std::map<std::string, std::string> found;
  for (const Glimpse& glimpse : glimpses) found.merge(drift(game, walk, glimpse));
  ToMend(EPISODE, "hint-pages-to-mend.txt").check(found);
}

}  // namespace
}  // namespace mirabont
