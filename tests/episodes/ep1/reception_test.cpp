/*
 * Continues saved games from a chosen point of the first episode, walks to a view by taps and
 * checks what the pictures there show. continueIn() builds the state, play() walks and lets each
 * step come to rest, and shown() and onShow() read the result off the clips. Within a test all
 * passes use one game object, so each pass begins with continueIn(), which replaces the state left
 * by the pass before.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

class Pellowick : public testing::Test {
 protected:
  /// Continues a game in this room whose items have these states, with these flags set.
  void continueIn(int room, const std::map<std::string, int>& items,
                  const std::vector<std::string>& flags = {}) {
    // The new game is started only to get a complete state to edit. An unknown item name throws at
    // at() instead of adding an entry, so a misspelt item can't slip by.
    game.startNewGame(1);
    PlayState saved = game.state();
    saved.now_room_number = room;
    for (const auto& [item, item_state] : items) saved.item_array.at(item) = item_state;
    for (const std::string& flag : flags) saved.setFlag(flag);
    game.startSavedGame(1, saved);
  }

  void play(std::initializer_list<const char*> targets) {
    for (const char* target : targets) {
      // A target may not be tappable until a movement has ended, so it is waited for first, and
      // what the tap sets off is settled before the next one.
      game.player().waitFor(target);
      game.player().tap(target);
      settle(game.player());
    }
  }

  std::string shown(const char* clip) { return std::string(game.player().clip(clip).label()); }
  /// The scene and the frame of its view, if one is on show.
  std::string onShow() {
    Player& player = game.player();
    if (!player.sees("place_mc")) return "the room";
    const std::string scene(player.clip("place_mc").label());
    return player.sees("place_mc/zoom_mc") ? scene + " " + shown("place_mc/zoom_mc") : scene;
  }

  TestGame game;
};

TEST_F(Pellowick, TheHallDoorsHookShowsInRoom3UntilTheLatchIsLifted) {
  for (const bool lifted : {false, true}) {
    SCOPED_TRACE(lifted ? "lifted" : "latched");
    continueIn(3, {},
               lifted ? std::vector<std::string>{"hall_door_lock"} : std::vector<std::string>{});
    const std::string expected = lifted ? "lifted" : "";
    EXPECT_EQ(shown("hall_hook_mc"), expected) << "the room";
    play({"p02_reception"});
    EXPECT_EQ(shown("hall_hook_mc"), expected) << "the reception";
    play({"sofa_btn"});
    EXPECT_EQ(shown("hall_hook_mc"), expected) << "the sofa";
  }
}

TEST_F(Pellowick, EachStallShowsWhatItsWaterHolds) {
  struct Case {
    std::map<std::string, int> invitations;
    const char* red;
    const char* green;
  };
  // The white invitation's state picks the stall: 2 colours the red water and 3 the green. Once
  // the coloured invitation is used, the number stands in the other stall, so white 2 with red
  // used gives "" and "number". With the number held as well, both are empty.
  const Case cases[] = {
      {{{"invitation_white", kHeld}}, "", ""},
      {{{"invitation_white", 2}}, "red", ""},
      {{{"invitation_white", 3}}, "", "green"},
      {{{"invitation_white", 2}, {"invitation_red", kUsed}}, "", "number"},
      {{{"invitation_white", 3}, {"invitation_green", kUsed}}, "number", ""},
      {{{"invitation_white", 2}, {"invitation_red", kUsed}, {"invitation_number", kHeld}},
       "empty",
       "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "red " << c.red << ", green " << c.green);
    std::map<std::string, int> items = c.invitations;
    items["sandglass"] = kUsed;
    continueIn(3, items, {"hall_door_lock", "turn_pass_lock"});
    play({"p03_door", "hall_door_open_btn", "entrance_btn", "toilet_door_btn",
          "toilet_door_open_btn", "toilet_btn", "toilet_door_open_1_btn",
          "toilet_door_open_2_btn"});
    EXPECT_EQ(shown("red_water_mc"), c.red) << "through the open stall door";
    EXPECT_EQ(shown("green_water_mc"), c.green) << "through the open stall door";
    play({"left_btn"});
    EXPECT_EQ(shown("red_water_mc"), c.red) << "in the stall";
    play({"red_btn"});
    EXPECT_EQ(shown("place_mc/zoom_mc"), c.red) << "in the close-up";
    // One prev_btn leaves the close-up and the next the left stall, back to where left_btn was
    // tapped and right_btn is too.
    play({"prev_btn", "prev_btn", "right_btn"});
    EXPECT_EQ(shown("green_water_mc"), c.green) << "in the stall";
    play({"green_btn"});
    EXPECT_EQ(shown("place_mc/zoom_mc"), c.green) << "in the close-up";
  }
}

// A tap on a thing drawn beside a target does nothing, rather than what the target does.
TEST_F(Pellowick, NeighboursOfATargetTakeNoTaps) {
  struct Case {
    const char* what;
    int room;
    std::vector<const char*> way;
    Point at;
  };
  const std::vector<const char*> to_the_left_stall = {"p03_door",
                                                      "hall_door_open_btn",
                                                      "entrance_btn",
                                                      "toilet_door_btn",
                                                      "toilet_door_open_btn",
                                                      "toilet_btn",
                                                      "toilet_door_open_1_btn",
                                                      "left_btn"};
  const Case cases[] = {
      {"the chair behind the tea table", 1, {}, {125, 615}},
      {"the stall's flush knob, under its water", 3, to_the_left_stall, {291, 513}},
      {"the sofa's other cushion", 3, {"p02_reception", "sofa_btn"}, {216, 567}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    continueIn(c.room, {{"sandglass", kUsed}}, {"hall_door_lock", "turn_pass_lock"});
    // play() takes an initializer_list, which can't be made from a vector, so the way is tapped
    // one target at a time.
    for (const char* target : c.way) play({target});
    const std::string before = onShow();
    // Taking the effects here throws away those of the walk, so what is taken after the tap can
    // only come from the tap.
    game.audio.takeEffects();
    game.player().tapAt(c.at);
    settle(game.player());
    EXPECT_EQ(onShow(), before);
    EXPECT_TRUE(game.audio.takeEffects().empty());
  }
}

}  // namespace
}  // namespace mirabont
