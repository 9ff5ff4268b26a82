/*
 * Runs the game program in a process of its own and compares its store file with what the headless
 * twin has stored, after a full walkthrough and after a sudden kill.
 */
#include <gmock/gmock.h>

#include "hosted/shipped_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

TEST(ShippedProgram, PlaysGaldrienToItsClearMark) {
  ShippedGame game;
  Walkthrough(6).play(game.player());
  // The program writes in its own time, so its file may trail the twin's for a moment.
  EXPECT_TRUE(eventually([&] { return game.stored() == game.expectedStore(); }));
  EXPECT_EQ(game.process().errors(), "");
}

TEST(ShippedProgram, LosesNothingThatItHasShownWhenKilled) {
  ShippedGame game;
  for (const char* target :
       {"menu_1_mc/room_btn", "new_btn", "start_btn", "p03_cupboard", "input_btn", "p_1_btn"}) {
    game.player().waitFor(target);
    game.player().tap(target);
    settle(game.player());
  }
  game.awaitPicture();
  game.process().kill();
  EXPECT_THAT(game.stored(), testing::HasSubstr("panel_input_array"));
  EXPECT_EQ(game.stored(), game.expectedStore());
}

}  // namespace
}  // namespace mirabont
