#include <gmock/gmock.h>

#include <fmt/core.h>

#include <algorithm>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Galdrien : public testing::Test, public TestGame {
 protected:
  /// Plays the walkthrough from the home screen up to its first tap on the target, included.
  void playThrough(std::string_view target) {
    const Walkthrough whole(6);
    const auto& steps = whole.steps();
    const auto found = std::ranges::find(steps, target, &Walkthrough::Step::target);
    ASSERT_NE(found, steps.end()) << target;
    startAtHome();
    whole.firstSteps(found - steps.begin() + 1).play(player());
    audio.takeEffects();
  }

  /// Taps each target, and returns the effects that they played.
  std::vector<std::string> tap(std::initializer_list<const char*> targets) {
    for (const char* target : targets) {
      player().tap(target);
      settle(player());
    }
    return audio.takeEffects();
  }

  bool lit(const char* button) { return player().clip(button).alpha() > 0; }

  /// The digits that a box's four windows show, as the frames of its digit clips.
  std::vector<int> windows(const std::string& box) {
    std::vector<int> digits;
    for (int n = 1; n <= 4; ++n)
      digits.push_back(player().clip(box + fmt::format("_{}_mc", n)).frame() - 1);
    return digits;
  }
};

// The box's own digit windows follow the aid as it is turned, in the close-up, on the wall and in
// the room, and keep the entry when the aid is closed.
TEST_F(Galdrien, TheRedBoxShowsTheAidsEntryInEveryView) {
  playThrough("red_box_input_btn");
  const std::string room_box = "stage_mc>main_mc/red_mc/red4";
  EXPECT_THAT(windows("zoom_mc/red4"), ElementsAre(0, 0, 0, 0));

  tap({"n1_btn", "n1_btn", "n1_btn", "n2_btn", "n4_btn"});
  EXPECT_THAT(windows("zoom_mc/red4"), ElementsAre(3, 1, 0, 1));
  EXPECT_THAT(windows(room_box), ElementsAre(3, 1, 0, 1));

  tap({"close_btn", "prev_btn"});
  EXPECT_THAT(windows("place_mc/main_mc/red4"), ElementsAre(3, 1, 0, 1));
  EXPECT_THAT(windows("blue_mc/blue4"), ElementsAre(0, 0, 0, 0));
  tap({"back_btn"});
  player().wait(12);
  EXPECT_THAT(windows(room_box), ElementsAre(3, 1, 0, 1));
}

TEST_F(Galdrien, TheWordDeviceCountsFourPicksAndStartsOverOnAFifthOrAWrongOk) {
  playThrough("device_btn");

  EXPECT_THAT(tap({"w1_btn", "w1_btn"}), IsEmpty());
  EXPECT_TRUE(lit("w1_btn"));
  EXPECT_THAT(tap({"w2_btn", "w3_btn", "w4_btn"}), IsEmpty());
  EXPECT_THAT(tap({"w5_btn"}), ElementsAre("se_button01"));
  for (const char* button : {"w1_btn", "w2_btn", "w3_btn", "w4_btn", "w5_btn"}) {
    EXPECT_FALSE(lit(button)) << button;
  }

  EXPECT_THAT(tap({"w6_btn", "w2_btn", "w5_btn", "ok_btn"}), ElementsAre("se_button01"));
  EXPECT_FALSE(lit("w6_btn"));
  EXPECT_FALSE(state().solved("device"));

  EXPECT_THAT(tap({"w6_btn", "w2_btn", "w5_btn", "w4_btn", "ok_btn"}), ElementsAre("se_unlock01"));
  EXPECT_TRUE(state().solved("device"));
  EXPECT_TRUE(player().canTap("device_open_btn"));
}

TEST_F(Galdrien, AnEggIsTakenBackFromItsHolderAndTheLastRightOneSolvesTheBoard) {
  playThrough("eggs_btn");

  EXPECT_THAT(tap({"m1_btn", "e3_btn"}), ElementsAre("se_open02"));
  EXPECT_EQ(state().item_array.at("egg1"), kUsed);

  // A tap on a holder that has an egg gives it back, whatever is selected.
  EXPECT_THAT(tap({"m2_btn", "e3_btn"}), ElementsAre("se_item_get"));
  EXPECT_EQ(state().item_array.at("egg1"), kHeld);
  EXPECT_EQ(state().item_array.at("egg2"), kHeld);
  EXPECT_THAT(state().setting("eggs"), ElementsAre(0, 0, 0));

  EXPECT_THAT(tap({"e8_btn", "m1_btn", "e2_btn"}), ElementsAre("se_open02", "se_open02"));
  EXPECT_FALSE(state().solved("eggs"));
  EXPECT_THAT(tap({"m3_btn", "e5_btn"}), ElementsAre("se_unlock01"));
  EXPECT_TRUE(state().solved("eggs"));
  EXPECT_EQ(player().clip("place_mc/zoom_mc").label(), "keyitem");
  EXPECT_EQ(player().clip("stage_mc/main_mc/eggs_mc").label(), "keyitem");
}

}  // namespace
}  // namespace mirabont
