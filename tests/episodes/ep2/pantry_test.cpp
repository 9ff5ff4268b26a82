/*
 * Walks to the pantry's back view in a saved game, once without the ladder and once with it, and
 * checks that a tap at the cupboard's top leads to box_btn only with the ladder and makes no sound
 * either way.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

TEST(Pantry, TheCupboardTopIsOutOfReachAndSilentUntilTheLadderStands) {
  for (const bool ladder : {false, true}) {
    TestGame game;
    game.startNewGame(2);
    PlayState saved = game.state();
    saved.now_room_number = 4;
    saved.item_array["card"] = kUsed;
    saved.setFlag("mark_pass_lock");
    if (ladder) saved.item_array["stepladder_open"] = kUsed;
    game.startSavedGame(2, saved);

    Player& player = game.player();
    for (const char* target :
         {"p03_door", "kitchen_door_open_btn", "kitchen_btn", "right_btn", "back_btn"}) {
      player.waitFor(target);
      player.tap(target);
      settle(player);
    }
    EXPECT_EQ(player.canTap("cupboard_up_btn"), ladder);
    game.audio.takeEffects();
    // Tapped by its point, because without the ladder cupboard_up_btn is no target to tap.
    player.tapAt({440, 215});
    settle(player);
    EXPECT_TRUE(game.audio.takeEffects().empty()) << "with the ladder: " << ladder;
    EXPECT_EQ(player.canTap("box_btn"), ladder);
  }
}

}  // namespace
}  // namespace mirabont
