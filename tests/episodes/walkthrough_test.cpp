/*
 * Plays one episode's walkthrough in a headless game, striking off each hint number as a step
 * names it, then returns home and reads the clear marks from the menu slots.
 */
#include "support/walkthrough.h"

#include <gmock/gmock.h>

#include <set>

#include "app/main_content.h"
#include "hints/hint_controller.h"
#include "support/test_game.h"

namespace mirabont {
namespace {

TEST(Walkthrough, LeadsFromTheHomeScreenToTheClearMarkPastEveryHint) {
  TestGame game;
  game.startAtHome();
  std::set<int> unseen_hints;
  Walkthrough(EPISODE).play(game.player(), [&](const Walkthrough::Step& step) {
    // Filled before the erase below, so that hint 1 itself is struck off as well.
    if (step.hint == 1) {
      const int count = game.player().find<HintController>()->stepCount();
      for (int hint = 1; hint <= count; ++hint) unseen_hints.insert(hint);
    }
    unseen_hints.erase(step.hint);
  });
  EXPECT_THAT(unseen_hints, testing::IsEmpty());

  game.startAtHome();
  for (int episode = 1; episode <= MainContent::ROOMS_MAX; ++episode) {
    const Clip& slot = game.player().clip("menu_" + std::to_string(episode) + "_mc");
    // Checks both ways: the played episode's slot must be clear, and no other slot may be.
    EXPECT_EQ(slot.label() == "clear", episode == EPISODE);
  }
}

}  // namespace
}  // namespace mirabont
