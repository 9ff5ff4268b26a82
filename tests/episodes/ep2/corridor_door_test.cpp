/*
 * Enters the corridor door's six arrow presses in a saved game, with and without the plate in
 * hand, and checks the door's picture in main_place_mc and the plate's state.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

TEST(CorridorDoor, SolvingItRedrawsTheRoomAndSpendsThePlateOnlyIfItWasFound) {
  for (const bool has_plate : {false, true}) {
    TestGame game;
    game.startNewGame(2);
    PlayState saved = game.state();
    saved.now_room_number = 3;
    saved.item_array["key_hall"] = saved.item_array["handle"] = kUsed;
    saved.item_array["plate"] = has_plate ? kHeld : 0;
    game.startSavedGame(2, saved);

    for (const char* target :
         {"p04_door", "hall_door_open_btn", "corridor_btn", "corridor_door_btn", "input_btn",
          "arw_L_btn", "arw_L_btn", "arw_R_btn", "arw_L_btn", "arw_R_btn", "arw_R_btn"}) {
      game.player().tap(target);
      settle(game.player());
    }
    EXPECT_EQ(game.player().clip("main_place_mc/corridor_door_mc").label(), "unlock");
    // The arrows work without the plate, and a plate never found must stay at 0 and not turn to
    // kUsed.
    EXPECT_EQ(game.state().itemState("plate"), has_plate ? kUsed : 0);
  }
}

}  // namespace
}  // namespace mirabont
