/*
 * Walks to the cloakroom lockers of a saved game, then taps one locker button after another. Each
 * tap starts from the picture the last one left, so the steps depend on their order. After each,
 * the picture, the sounds and the open locker's own button are checked.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

TEST(Cloakroom, ATappedLockerOpensAndTheOneThatStoodOpenShuts) {
  TestGame game;
  game.startNewGame(2);
  PlayState saved = game.state();
  saved.now_room_number = 3;
  saved.item_array["key_hall"] = saved.item_array["handle"] = kUsed;
  saved.setFlag("arrow_pass_lock");
  game.startSavedGame(2, saved);

  Player& player = game.player();
  for (const char* target :
       {"p04_door", "hall_door_open_btn", "corridor_btn", "corridor_door_btn",
        "corridor_door_open_btn", "entrance_btn", "reception_btn", "cloak_btn"}) {
    player.waitFor(target);
    player.tap(target);
    settle(player);
  }
  Clip& lockers = player.clip("zoom_mc");
  game.audio.takeEffects();

  // Each step: the locker tapped, the picture that follows, and what is heard.
  struct Step {
    const char* target;
    const char* shows;
    std::vector<std::string> heard;
  };
  // Locker 5 is the one that stays shut: it gives the lock sound, and op1 remains. Closing locker
  // 4 leads back to frame 1, with no locker open.
  for (const Step& step : {Step{"cloak_open_2_btn", "op2", {"se_open01"}},
                           Step{"cloak_open_3_btn", "op3", {"se_open01"}},
                           Step{"cloak_open_1_btn", "op1", {"se_open01"}},
                           Step{"cloak_open_5_btn", "op1", {"se_lock01"}},
                           Step{"cloak_open_4_btn", "op4", {"se_open01"}},
                           Step{"cloak_close_4_btn", "1", {"se_open01"}}}) {
    player.tap(step.target);
    settle(player);
    // The picture with every locker shut has no label, so its frame number is compared instead.
    const std::string shown =
        lockers.label().empty() ? std::to_string(lockers.frame()) : std::string(lockers.label());
    EXPECT_EQ(shown, step.shows) << step.target;
    EXPECT_EQ(game.audio.takeEffects(), step.heard) << step.target;
    // From "op3" substr(2) takes "3", and cloak_open_3_btn must not be tappable while that locker
    // stands open.
    if (shown != "1") {
      EXPECT_FALSE(player.canTap("cloak_open_" + shown.substr(2) + "_btn")) << step.target;
    }
  }
}

}  // namespace
}  // namespace mirabont
