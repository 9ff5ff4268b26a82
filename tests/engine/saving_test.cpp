/*
 * Taps through a game and reads the saved values back through onDisk(), with the store working and
 * with it failing. The middle test goes the other way and hands saveDataReadCheck a record built
 * by hand. The store's failing switch must be set before the taps it is meant to affect.
 */
#include "engine/play_record.h"
#include "pellowick_game.h"

namespace mirabont {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;
using Saving = PellowickGame;

TEST_F(Saving, TheRecordHasItsKeysAndLeavesTheWrappersAlone) {
  EXPECT_FALSE(onDisk().get<bool>("load_flag"));
  body().wrapper().hintDataSaveCheck(3);
  tap("p03_cupboard input_btn p_2_btn");
  Texts keys;
  for (const auto& [key, value] : onDisk().values) keys.push_back(key);
  // The match is exact, so a key added to the record fails here as surely as one dropped.
  EXPECT_THAT(keys,
              testing::UnorderedElementsAre(
                  "hint_view_number", "load_flag", "now_room_number", "item_array", "keyitem_array",
                  "panel_pass_lock", "panel_input_array", "keta4_pass_lock", "keta4_input_array",
                  "hall_door_lock", "turn_pass_lock", "flag_pass_lock", "flag_input_array",
                  "word_pass_lock", "height_pass_lock", "height_input_array"));
  EXPECT_EQ(onDisk().get<int>("hint_view_number"), 3);
  EXPECT_THAT(onDisk().get<Texts>("item_array"),
              testing::AllOf(testing::SizeIs(20), testing::Contains("plate=0")));
  EXPECT_THAT(onDisk().get<Code>("panel_input_array"),
              ElementsAre(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(Saving, WhatIsUnfitInARecordStaysAsInANewGame) {
  Record slot;
  slot.set("now_room_number", 5);
  slot.set("item_array",
           Texts{"plate=4", "scone=-1", "cream", "stranger=2", "scone= 2", "cream=2x", "=2"});
  slot.set("keyitem_array", Code{2, 1});
  slot.set("turn_pass_lock", 1);
  slot.set("flag_input_array", Code{9, 0, 8});
  slot.set("keta4_input_array", Code{1, 2, 3});

  PlayState expected = state();
  // Only "plate=4" and "stranger=2" get through: a negative number, a missing one, a space before
  // it, a letter after it or an empty name drops the entry.
  expected.item_array["plate"] = 4;
  expected.item_array["stranger"] = 2;
  expected.keyitem_array[1] = 1;
  // Digits are judged singly: 9 and 0 give way to 1, while the 8 beside them is kept.
  expected.setting("flag") = {1, 1, 8};
  EXPECT_TRUE(saveDataReadCheck(*state().episode, slot) == expected);
}

TEST_F(Saving, AFailedSaveIsToldUntilAGoodOneWritesEverything) {
  store.failing = true;
  tap("p03_cupboard input_btn p_1_btn error_first_btn ok_btn p_2_btn error_btn");
  EXPECT_TRUE(player().sees("error_mc/alert_mc"));
  tap("ok_btn");
  store.failing = false;
  tap("p_3_btn");
  EXPECT_FALSE(player().sees("error_mc"));
  // The third press's save carries the first two as well, though theirs failed.
  EXPECT_THAT(onDisk().get<Code>("panel_input_array"),
              ElementsAre(1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

}  // namespace
}  // namespace mirabont
