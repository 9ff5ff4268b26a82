#include <gtest/gtest.h>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

// The acorn under the bonsai's foot tilts its pot, in the room and in the close-up alike; once the
// acorn is taken the pot sits level again, even after the bonsai is lifted and set down.
TEST(Thornmere, TheBonsaiSitsLevelOnlyOnceItsAcornIsTaken) {
  for (const bool taken : {false, true}) {
    TestGame fresh;
    fresh.startNewGame(5);
    PlayState state = fresh.state();
    state.now_room_number = 2;
    state.keyitem_array.at(3) = taken ? 1 : 0;

    TestGame game;
    game.startSavedGame(5, state);
    Player& player = game.player();
    const std::string_view expected = taken ? "flat" : "";
    EXPECT_EQ(player.clip("bonsai_mc").label(), expected) << "room, acorn taken: " << taken;

    for (const char* target : {"p02_bonsai", "bonsai_up_btn", "bonsai_down_btn"}) {
      player.waitFor(target);
      player.tap(target);
      settle(player);
    }
    EXPECT_EQ(player.clip("bonsai_mc").label(), expected) << "close-up, acorn taken: " << taken;
  }
}

}  // namespace
}  // namespace mirabont
