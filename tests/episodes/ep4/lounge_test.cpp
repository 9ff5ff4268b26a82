#include <gtest/gtest.h>

#include "hints/hint_controller.h"
#include "places/scene.h"
#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

class Lounge : public testing::Test, public TestGame {
 protected:
  /// Continues a game in which the items have these states, and goes into the lounge.
  void enterWith(const std::map<std::string, int>& items) {
    startNewGame(4);
    PlayState saved = state();
    for (const auto& [item, item_state] : items) saved.item_array.at(item) = item_state;
    startSavedGame(4, saved);
    tap({"p02_velloth"});
  }

  void tap(std::initializer_list<const char*> targets) {
    for (const char* target : targets) {
      player().tap(target);
      settle(player());
    }
  }

  void tapTimes(const std::string& target, int times) {
    for (int i = 0; i < times; ++i) tap({target.c_str()});
  }

  int hint() { return player().find<HintController>()->checkerHintNumberGet(); }
};

TEST_F(Lounge, BasketIsOfferedOnlyAfterTheFallAndTheBalloonStaysGone) {
  enterWith({{"dart", kHeld}});
  tap({"velloth_btn", "seat_front_btn"});
  EXPECT_FALSE(player().canTap("basket_btn"));

  tap({"prev_btn", "ceiling_btn", "m6_btn", "ceiling_balloon_btn", "prev_btn", "ceiling_btn"});
  EXPECT_EQ(player().clip("place_mc/zoom_mc").label(), "drop");
  tap({"prev_btn", "seat_front_btn"});
  EXPECT_TRUE(player().canTap("basket_btn"));
}

// The word wheels spend a held memo. Spending the blank one before it has been under the lamp
// leaves the second memo out of reach for good, so the hints must not wait for it.
TEST_F(Lounge, TheWordWheelsSpendTheHeldMemoAndTheHintsGoOn) {
  struct Case {
    int memo1, memo2;
    int memo1_after, memo2_after;
    int hint_after;
  };
  for (const Case& c :
       {Case{kHeld, 0, kUsed, 0, 4}, Case{3, kHeld, 3, kUsed, 4}, Case{3, 0, 3, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << "memo1 " << c.memo1 << ", memo2 " << c.memo2);
    enterWith({{"memo1", c.memo1}, {"memo2", c.memo2}});
    tap({"foot_btn", "word_btn"});
    for (const auto& [wheel, turns] :
         {std::pair{"word_1_btn", 3}, {"word_2_btn", 5}, {"word_3_btn", 6}, {"word_4_btn", 2}}) {
      tapTimes(wheel, turns);
    }
    tap({"word_ok_btn"});
    EXPECT_TRUE(state().solved("word"));
    EXPECT_EQ(state().itemState("memo1"), c.memo1_after);
    EXPECT_EQ(state().itemState("memo2"), c.memo2_after);
    EXPECT_EQ(hint(), c.hint_after);
  }
}

// The side tablet and the battery under its table have close-ups of their own, and the foot bath
// none: none of them may open the chair's.
TEST_F(Lounge, ATapOnADrawnThingOpensItsOwnCloseUpOrNothing) {
  struct Case {
    std::vector<const char*> way;
    Point at;
    const char* opens;
  };
  for (const Case& c :
       {Case{{}, {140, 730}, "tv_front"}, Case{{}, {610, 840}, "main"},
        Case{{}, {600, 760}, "main"}, Case{{"velloth_btn"}, {187, 720}, "tv_front"},
        Case{{"velloth_btn"}, {413, 720}, "seat_front"}, Case{{}, {104, 850}, "under"},
        Case{{"velloth_btn"}, {139, 877}, "under"}}) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << ", " << c.at.y);
    enterWith({});
    for (const char* step : c.way) tap({step});
    player().tapAt(c.at);
    settle(player());
    EXPECT_EQ(player().find<Scene>()->currentView(), c.opens);
  }
}

}  // namespace
}  // namespace mirabont
