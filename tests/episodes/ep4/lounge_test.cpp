#include <gtest/gtest.h>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

class Lounge : public testing::Test, public TestGame {
 protected:
  /// Continues a game in which the player holds this item, and goes into the lounge.
  void enterHolding(const std::string& item) {
    startNewGame(4);
    PlayState saved = state();
    saved.item_array.at(item) = kHeld;
    startSavedGame(4, saved);
    tap({"p02_velloth"});
  }

  void tap(std::initializer_list<const char*> targets) {
    for (const char* target : targets) {
      player().tap(target);
      settle(player());
    }
  }
};

TEST_F(Lounge, BasketIsOfferedOnlyAfterTheFallAndTheBalloonStaysGone) {
  enterHolding("dart");
  tap({"velloth_btn", "seat_front_btn"});
  EXPECT_FALSE(player().canTap("basket_btn"));

  tap({"prev_btn", "ceiling_btn", "m6_btn", "ceiling_balloon_btn", "prev_btn", "ceiling_btn"});
  EXPECT_EQ(player().clip("place_mc/zoom_mc").label(), "drop");
  tap({"prev_btn", "seat_front_btn"});
  EXPECT_TRUE(player().canTap("basket_btn"));
}

}  // namespace
}  // namespace mirabont
