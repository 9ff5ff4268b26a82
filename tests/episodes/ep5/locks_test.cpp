/*
 * Continues saved games of the fifth episode at a given lock, and checks the sounds, saves and
 * pictures that follow the presses. continueIn() edits a new game's state before loading it and
 * walks to the lock; tap() then returns the sounds of its own taps alone, because they are taken
 * away at the end of each call. The walk inside continueIn() goes through tap() as well, so a test
 * starts with no sounds left over.
 */
#include <gmock/gmock.h>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

using testing::ElementsAre;

class ThornmereLocks : public testing::Test, public TestGame {
 protected:
  /// Continues a game in the room, with the state changed, and taps the targets.
  void continueIn(int room, const std::function<void(PlayState&)>& change,
                  std::initializer_list<const char*> targets) {
    startNewGame(5);
    PlayState saved = state();
    saved.now_room_number = room;
    // The change has to come before startSavedGame(), which puts the state into play, and after
    // the room is set, so it could override the room too.
    change(saved);
    startSavedGame(5, saved);
    tap(targets);
  }

  /// Taps each target, and returns the effects that they played.
  std::vector<std::string> tap(std::initializer_list<const char*> targets) {
    for (const char* target : targets) {
      player().tap(target);
      settle(player());
    }
    return audio.takeEffects();
  }
};

TEST_F(ThornmereLocks, TheBallColumnsRefuseToPassTheirEndsAndSaveEveryChange) {
  continueIn(4,
             [](PlayState& saved) {
               saved.setFlag("arrow_pass_lock");
               saved.item_array.at("key_shop") = kUsed;
             },
             {"p03_door", "hall_door_open_btn", "passage_btn", "shop_door_btn",
              "shop_door_open_btn", "shop_btn", "ball_btn"});

  const int flushes = store.flush_count;
  EXPECT_THAT(tap({"out_1_btn"}), ElementsAre("se_button01"));
  // A column holds four balls: four presses paint, and the fifth gives the same sound as out_1_btn
  // did on the empty column.
  EXPECT_THAT(tap({"in_1_btn", "in_1_btn", "in_1_btn", "in_1_btn", "in_1_btn"}),
              ElementsAre("se_paint01", "se_paint01", "se_paint01", "se_paint01", "se_button01"));
  // Of the six presses only the four that changed the column were saved.
  EXPECT_EQ(store.flush_count, flushes + 4);
  // The frame is one more than the number of balls in the column.
  EXPECT_EQ(player().clip("ball_1_mc").frame(), 5);

  EXPECT_THAT(tap({"ball_ok_btn"}), ElementsAre("se_button01"));
  // A wrong answer leaves the balls where they are, and the next presses build on them.
  EXPECT_THAT(state().setting("ball"), ElementsAre(4, 0, 0, 0));

  // From 4, 0, 0, 0 one ball comes out and 1, 4 and 2 go in, which makes 3, 1, 4, 2.
  EXPECT_THAT(tap({"out_1_btn", "in_2_btn", "in_3_btn", "in_3_btn", "in_3_btn", "in_3_btn",
                   "in_4_btn", "in_4_btn"}),
              ElementsAre("se_drop01", "se_paint01", "se_paint01", "se_paint01", "se_paint01",
                          "se_paint01", "se_paint01", "se_paint01"));
  EXPECT_THAT(tap({"ball_ok_btn"}), ElementsAre("se_unlock01"));
  EXPECT_EQ(player().clip("place_mc/zoom_mc").label(), "choco");
}

TEST_F(ThornmereLocks, TheKitchenKeypadClearsOnAFifthDigitAndOpensWithoutThePaper) {
  continueIn(1, [](PlayState& saved) { saved.item_array.at("screwdriver") = kUsed; },
             {"p03_kitchen", "panel_btn"});

  // The fifth digit clears the entry instead of pushing a digit out, so the fourth display is
  // blank afterwards.
  EXPECT_THAT(tap({"num_1_btn", "num_2_btn", "num_3_btn", "num_4_btn", "num_5_btn"}),
              ElementsAre("se_input_key", "se_input_key", "se_input_key", "se_input_key",
                          "se_input_clear"));
  EXPECT_EQ(player().clip("d4_mc").label(), "none");

  // Three right digits of four are refused and cleared, so the next try has to begin again at 4.
  EXPECT_THAT(tap({"num_4_btn", "num_2_btn", "num_7_btn", "num_ok_btn"}),
              ElementsAre("se_input_key", "se_input_key", "se_input_key", "se_input_clear"));
  EXPECT_FALSE(state().solved("number"));

  EXPECT_THAT(
      tap({"num_4_btn", "num_2_btn", "num_7_btn", "num_9_btn", "num_ok_btn"}),
      ElementsAre("se_input_key", "se_input_key", "se_input_key", "se_input_key", "se_unlock02"));
  EXPECT_TRUE(state().solved("number"));
  EXPECT_EQ(state().item_array.at("paper"), 0);
  EXPECT_EQ(player().clip("place_mc/main_mc").label(), "unlock");
}

TEST_F(ThornmereLocks, ThePanelCoverRattlesAndOnlyItsScrewsTakeTheScrewdriver) {
  continueIn(1, [](PlayState& saved) { saved.item_array.at("screwdriver") = kHeld; },
             {"p03_kitchen", "panel_btn", "m2_btn"});

  EXPECT_THAT(tap({"input_locked_btn"}), ElementsAre("se_lock01"));
  // The cover refuses the screwdriver and leaves it both held and selected, so the screw can be
  // tapped next without picking it again.
  EXPECT_EQ(state().item_array.at("screwdriver"), kHeld);
  EXPECT_EQ(state().use_item_num, 2);

  EXPECT_THAT(tap({"input_screw_btn"}), ElementsAre("se_object01"));
  EXPECT_EQ(state().item_array.at("screwdriver"), kUsed);
  EXPECT_EQ(player().clip("place_mc/zoom_mc").label(), "input");
}

// The chocolates on the chest's holders show where they stand, in the room and in the close-up.
TEST_F(ThornmereLocks, TheChestShowsEachChocolateOnItsHolder) {
  continueIn(4,
             [](PlayState& saved) {
               // Each value is the frame that its holder's chocolate shows, and 0 means that no
               // chocolate is seen there.
               saved.setting("choco") = {7, 0, 6};
               saved.item_array.at("choco1") = kUsed;
               saved.item_array.at("choco3") = kUsed;
             },
             {});
  for (const bool close_up : {false, true}) {
    if (close_up) tap({"p02_device"});
    const std::string chocolates = close_up ? "place_mc/main_mc/chocolate_mc/" : "chocolate_mc/";
    EXPECT_EQ(player().clip(chocolates + "choco_1_mc").frame(), 7) << close_up;
    EXPECT_FALSE(player().sees(chocolates + "choco_2_mc")) << close_up;
    EXPECT_EQ(player().clip(chocolates + "choco_3_mc").frame(), 6) << close_up;
  }
}

// Each lock's lamp and each key left in its door shows the play state in every view of it, from
// across the room as close up.
TEST_F(ThornmereLocks, TheLampsAndTheKeysInTheDoorsShowTheirStateInEveryView) {
  struct Case {
    bool solved;
    bool keys_used;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "solved " << c.solved << ", keys used " << c.keys_used);
    continueIn(4,
               [&](PlayState& saved) {
                 if (c.solved) {
                   saved.setFlag("arrow_pass_lock");
                   saved.setFlag("choco_pass_lock");
                 }
                 const int key = c.keys_used ? kUsed : kHeld;
                 saved.item_array.at("key_shop") = key;
                 saved.item_array.at("escape_key") = key;
               },
               {});
    const int lamp = c.solved ? 2 : 1;
    EXPECT_EQ(player().clip("arrow_lamp_mc").frame(), lamp) << "room";
    EXPECT_EQ(player().clip("choco_lamp_mc").frame(), lamp) << "room";
    tap({"p02_device"});
    EXPECT_EQ(player().clip("choco_lamp_mc").frame(), lamp) << "chest";
    tap({"back_btn", "p03_door"});
    EXPECT_EQ(player().clip("arrow_lamp_mc").frame(), lamp) << "hall door";
    EXPECT_EQ(player().clip("choco_lamp_mc").frame(), lamp) << "hall door";
    // The walk goes on through the hall door only where arrow_pass_lock was set; the keys are
    // looked at beyond it.
    if (!c.solved) continue;

    tap({"hall_door_open_btn", "passage_btn"});
    // A key shows in its door only once it is used: with the locks solved but the keys still held,
    // neither is seen.
    EXPECT_EQ(player().sees("shop_key_mc"), c.keys_used) << "passage";
    EXPECT_EQ(player().sees("escape_key_mc"), c.keys_used) << "passage";
    tap({"shop_door_btn"});
    EXPECT_EQ(player().sees("shop_key_mc"), c.keys_used) << "shop door";
    tap({"prev_btn", "front_door_btn"});
    EXPECT_EQ(player().sees("escape_key_mc"), c.keys_used) << "front door";
  }
}

}  // namespace
}  // namespace mirabont
