/*
 * Plays short stretches of episode 1 to test the mechanisms that its rooms share: item slots, key
 * items, zooms, timed runs, locks and the exit. Most tests start with resume(), which puts the
 * player into a room with chosen items and flags, and then walk to the place by tapping. The
 * fixture's tap() lets the game settle after each target and returns the effects heard, whereas
 * player().tap() does not wait, which the tests of movement need.
 */
#include "engine/key_item_bar.h"
#include "pellowick_game.h"
#include "places/room.h"

namespace mirabont {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Play = PellowickGame;

TEST_F(Play, ASlotSelectsThenOpensAndCombiningTestsTheSelectedItem) {
  resume(1, {{"package1", kHeld}, {"plate", kHeld}, {"scissors", kHeld}, {"scone", kUsed}});
  EXPECT_FALSE(player().sees("m2_btn"));
  // A first tap on a slot just selects it, without a sound. Slot 1 is now selected, so the next
  // tap on it opens the item.
  EXPECT_THAT(tap("m4_btn m1_btn"), IsEmpty());
  // The ribbon stays whole here because the package itself is selected, not the scissors.
  EXPECT_THAT(tap("m1_btn m1_btn package_ribbon_cut_btn"), ElementsAre("se_item_view"));
  EXPECT_THAT(tap("m3_btn package_ribbon_cut_btn"), ElementsAre("se_object01"));
  // The first package keeps its state, though its slot now shows the second.
  EXPECT_EQ(state().itemState("package1"), kHeld);
  EXPECT_EQ(state().menuItem(1), "package2");
  EXPECT_EQ(player().clip("m3_btn").label(), "used");
  tap("package_open_btn m1_btn close_btn");
  // Closing the item's view clears the selection, so it again takes two taps to open it.
  EXPECT_EQ(state().use_item_num, 0);
  tap("m1_btn m1_btn");
  EXPECT_TRUE(player().canTap("package_open_btn"));
}

TEST_F(Play, AKeyItemIsSavedWhenCollectedAndItsEffectLandsOnIt) {
  resume(1, {}, {"panel_pass_lock"});
  tap("p03_cupboard cupboard_open_btn keyitem_3_btn");
  player().waitFor("keyitem_get_btn");
  // Key items count from 1, so number 3 is at index 2. Finding it saves nothing; taking it does.
  EXPECT_EQ(onDisk().get<Code>("keyitem_array")[2], 0);
  // The place is read before the tap, since the effect must appear where the item was shown.
  const Point shown = player().clip("keyitem_mc/zoom_mc").toStage().map(Point{});
  tap("keyitem_get_btn");
  EXPECT_EQ(onDisk().get<Code>("keyitem_array")[2], 1);
  const Point effect = player().find<PickUpEffect>()->toStage().map(Point{});
  EXPECT_NEAR(std::hypot(effect.x - shown.x, effect.y - shown.y), 0, 0.01);
  player().wait(25);
  EXPECT_EQ(player().find<PickUpEffect>(), nullptr);
}

TEST_F(Play, AGameSavedWithFiveKeyItemsStillMakesTheEscapeKey) {
  // resume() copies the present state, so the key items have to be filled in first.
  state().keyitem_array.fill(1);
  resume(1, {});
  audio.takeEffects();
  player().waitFor("escape_key_btn");
  EXPECT_THAT(audio.takeEffects(), ElementsAre("se_keyitem_comp01", "se_keyitem_comp02"));
  tap("escape_key_btn");
  // The state copied this time includes the key just taken, so it lies in its slot and is not made
  // again.
  resume(1, {});
  EXPECT_FALSE(player().sees("keyitem_mc"));
  EXPECT_TRUE(player().sees("m6_btn"));
}

TEST_F(Play, AZoomGrowsOutOfItsPlaceAndATapMeanwhileWaitsForItsEnd) {
  const Clip& place = player().clip("p03_cupboard");
  const Point centre = place.parent()->toStage().map(place.bounds()).centre();
  const Room& room = *player().find<Room>();
  // player().tap() is used because the fixture's tap() would wait until the zoom is over.
  player().tap("p03_cupboard");
  player().wait(2);
  const Matrix zoom = room.child("zoom_mc").toStage();
  EXPECT_DOUBLE_EQ(zoom.a, 0.35);
  // The centre of the place maps to itself, so the picture grows around that point and not from a
  // corner.
  EXPECT_NEAR(zoom.map(centre).x, centre.x, 1);
  EXPECT_NEAR(zoom.map(centre).y, centre.y, 1);
  player().tap("back_btn");
  player().wait(7);
  EXPECT_DOUBLE_EQ(room.child("zoom_mc").toStage().a, 0.99);
  player().wait();
  // The tap on back_btn was kept during the zoom and starts the way back as soon as full size is
  // reached.
  EXPECT_EQ(room.label(), "move");
  EXPECT_DOUBLE_EQ(room.child("zoom_mc").toStage().a, 1);
  player().wait(10);
  EXPECT_EQ(room.label(), "main");

  player().tap("p03_cupboard");
  settle(player());
  player().tap("back_btn");
  player().wait(5);
  player().tap("p02_table");
  player().wait(4);
  EXPECT_EQ(room.label(), "move");
  // The way back is still running, so the old place stays in view and the new tap waits.
  EXPECT_EQ(room.child("zoom_mc").label(), "p03_cupboard");
  player().wait();
  EXPECT_EQ(room.child("zoom_mc").label(), "p02_table");
  settle(player());
  EXPECT_EQ(room.label(), "zoom");
}

TEST_F(Play, ARunHoldsTheViewUntilItsEnd) {
  resume(4, {{"key_kitchen", kUsed}, {"kettle_water", kUsed}});
  tap("p02_door kitchen_door_open_btn kitchen_btn right_btn stove_btn");
  player().tap("stove_switch_btn");
  // One frame before the end the way out is still closed, so the player cannot leave halfway
  // through the run.
  player().wait(84);
  EXPECT_FALSE(player().sees("prev_btn"));
  EXPECT_EQ(state().itemState("kettle_water"), 2);
  player().wait();
  EXPECT_TRUE(player().canTap("prev_btn") && player().canTap("kettle_hot_btn"));
  tap("prev_btn");
  // The result of the run also shows from outside the close view.
  EXPECT_EQ(player().clip("stove_mc").label(), "kettle_hot");
  tap("prev_btn prev_btn");
  EXPECT_TRUE(player().canTap("kitchen_btn"));
}

TEST_F(Play, WrongSettingsStayAndWrongEntriesStartOver) {
  resume(4, {{"key_kitchen", kUsed}, {"card_key", kUsed}, {"sandglass", kUsed}},
         {"hall_door_lock"});
  tap("p02_door kitchen_door_open_btn kitchen_btn staff_door_btn staff_door_open_btn "
      "staff_room_btn device_height_btn");
  // The first setting starts at 1 and has five values, so four silent taps take it to 5 and the
  // fifth, below, brings it round to 1.
  EXPECT_THAT(tap("height_1_btn height_1_btn height_1_btn height_1_btn height_2_btn"), IsEmpty());
  EXPECT_THAT(tap("height_1_btn height_ok_btn height_locked_btn"),
              ElementsAre("se_button01", "se_button01", "se_lock01"));
  // The refused setting is left as it was entered: 1, 2 and the untouched 1.
  EXPECT_THAT(state().setting("height"), ElementsAre(1, 2, 1));

  tap("prev_btn prev_btn prev_btn right_btn fridge_btn input_btn");
  // Seven letters are taken without a sound. The eighth completes the word, and as it is wrong the
  // entry is wiped.
  EXPECT_THAT(tap("word_K_btn word_A_btn word_A_btn word_A_btn word_A_btn word_A_btn word_A_btn"),
              IsEmpty());
  EXPECT_EQ(player().clip("w_1_mc").label(), "K");
  EXPECT_THAT(tap("word_L_btn"), ElementsAre("se_button01"));
  EXPECT_EQ(player().clip("w_1_mc").label(), "none");

  tap("prev_btn prev_btn prev_btn prev_btn back_btn move_L_btn p03_door hall_door_open_btn "
      "entrance_btn toilet_door_btn device_btn");
  // Leaving the view discards the first turn. Five turns from frame 1 lead to frame 6, and the
  // sixth completes a wrong entry and returns the lamp to frame 1.
  EXPECT_THAT(
      tap("turn_L_btn prev_btn device_btn turn_L_btn turn_L_btn turn_L_btn turn_L_btn turn_L_btn"),
      IsEmpty());
  EXPECT_EQ(player().clip("lamp_mc").frame(), 6);
  EXPECT_THAT(tap("turn_L_btn"), ElementsAre("se_button01"));
  EXPECT_EQ(player().clip("lamp_mc").frame(), 1);
}

TEST_F(Play, WordsThatAViewBuildsAreInTheLanguageOfTheGame) {
  resume(4, {{"key_kitchen", kUsed}, {"card_key", kHeld}});
  tap("p02_door kitchen_door_open_btn kitchen_btn staff_door_btn reader_btn");
  EXPECT_EQ(player().clip("place_mc/zoom_mc/language_mc").label(), "en");
  tap("m1_btn reader_card_btn");
  EXPECT_EQ(player().clip("place_mc/zoom_mc").label(), "unlock");
  // Unlocking changes the view's label, and the words in the new view must get the language again.
  EXPECT_EQ(player().clip("place_mc/zoom_mc/language_mc").label(), "en");
}

TEST_F(Play, TheExitDoorIsUnlockedThenOpenedAndTheMusicChanges) {
  resume(3, {{"escape_key", kHeld}}, {"hall_door_lock"});
  tap("p03_door hall_door_open_btn entrance_btn front_door_btn");
  EXPECT_THAT(tap("front_door_open_btn m6_btn front_door_open_btn"),
              ElementsAre("se_lock01", "se_unlock01"));
  // Silences the old music, so that the first entry in the list below is what the ending starts.
  audio.stopAll();
  EXPECT_THAT(tap("front_door_open_btn"), ElementsAre("se_door_open", "se_ending_finish"));
  EXPECT_FALSE(player().sees("hint_open_btn"));
  EXPECT_EQ(audio.playingMusic().at(0).name, "music/BGM_ending01.mp3");
  tap("back_btn");
  EXPECT_THAT(audio.playingMusic(), IsEmpty());
}

TEST_F(Play, EachWheelShowsItsOwnValueThoughTheLocksNameHoldsADigit) {
  resume(2, {{"plate", kUsed}});
  tap("p03_cabinet input_btn keta4_n1_btn keta4_n1_btn keta4_n3_btn");
  std::vector<int> digits;
  for (const char* wheel : {"keta4_n1_mc", "keta4_n2_mc", "keta4_n3_mc", "keta4_n4_mc"}) {
    // Frame 1 shows 0, so two taps on the first wheel give frame 3 and the digit 2. The 4 in the
    // lock's name must not be taken for the number of the wheel.
    digits.push_back(player().clip(wheel).frame() - 1);
  }
  EXPECT_EQ(digits, (std::vector{2, 0, 1, 0}));
}

}  // namespace
}  // namespace mirabont
