/*
 * Continues saved games of the third episode and checks behaviour that runs over time or depends
 * on where the pointer lands. play() walks to a view and settles after each tap; from there
 * several tests drive the stage's pointer or count frames themselves, since a settled tap would
 * hide what happens between press and release. newGame() supplies the state that each test edits
 * before startSavedGame().
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "places/room.h"
#include "places/scene.h"
#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

class Varnholt : public ::testing::Test {
 protected:
  /// The state of a new game, to be changed and continued from.
  PlayState newGame() {
    TestGame fresh;
    fresh.startNewGame(3);
    return fresh.state();
  }

  void play(std::initializer_list<const char*> targets) {
    for (const char* target : targets) {
      game.player().waitFor(target);
      game.player().tap(target);
      settle(game.player());
    }
  }

  TestGame game;
};

TEST_F(Varnholt, TheTerminalShowsEachTiltOnlyWhileItsButtonIsHeld) {
  PlayState state = newGame();
  state.item_array["card"] = kUsed;
  state.item_array["QR_code"] = kHeld;
  game.startSavedGame(3, state);
  play({"p03_device", "m1_btn", "device_scan_btn", "display2_btn"});
  Player& player = game.player();
  EXPECT_FALSE(player.sees("star_mc"));

  Code shown;
  for (const auto& target : player.targets()) {
    if (!target.clip->name().starts_with("order_")) continue;
    game.stage().pointerDown(target.point);
    EXPECT_TRUE(player.sees("star_mc"));
    // The frames are gathered in the order in which targets() lists the buttons, and that order
    // has to match the lock's pass_array for the last check.
    shown.push_back(player.clip("star_mc").frame());
    // Odd buttons, counted from 1, are let go of in place, and even ones by sliding 200 off while
    // still pressed; either has to hide the star. The pointerCancel() below ends the press that
    // the slide leaves open.
    if (shown.size() % 2 == 0) game.stage().pointerMove({target.point.x, target.point.y - 200});
    if (shown.size() % 2 == 1) game.stage().pointerUp(target.point);
    EXPECT_FALSE(player.sees("star_mc")) << target.clip->name();
    game.stage().pointerCancel();
  }
  EXPECT_EQ(shown, state.lock("frame").pass_array);
}

TEST_F(Varnholt, TheHeldPictureTipsAndSettlesAFrameAtATime) {
  PlayState state = newGame();
  state.now_room_number = 4;
  state.setFlag("color_pass_lock");
  game.startSavedGame(3, state);
  play({"p02_passage", "treatment_door_btn", "treatment_door_open_btn", "treatment_btn",
        "powder_door_btn", "frame_btn"});
  Player& player = game.player();
  const auto pointAt = [&](std::string_view name) {
    for (const auto& target : player.targets()) {
      if (target.clip->name() == name) return target.point;
    }
    ADD_FAILURE() << name << " cannot be pressed";
    return Point{};
  };
  const auto poses = [&](int frames) {
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      player.wait();
      seen.push_back(player.clip("picture_mc").frame());
    }
    return seen;
  };

  // Held: it tips a step a frame, and stays tipped.
  const Point right = pointAt("tilt_2_btn");
  game.stage().pointerDown(right);
  const auto& labels = player.clip("picture_mc").symbol().labels;
  // The tilt's run starts at its label and is fully tipped 6 frames later. With the label at frame
  // 10, say, tipped is 16, and the held poses are 11 to 16 and then 16 twice more.
  const int tipped = std::ranges::find(labels, "tilt2", &Label::name)->frame + 6;
  EXPECT_EQ(poses(8), (std::vector{tipped - 5, tipped - 4, tipped - 3, tipped - 2, tipped - 1,
                                   tipped, tipped, tipped}));
  game.stage().pointerUp(right);
  // Released, it goes back through 15 to 11 in that example, then drops to frame 1 without showing
  // the label's own frame.
  EXPECT_EQ(poses(7),
            (std::vector{tipped - 1, tipped - 2, tipped - 3, tipped - 4, tipped - 5, 1, 1}));

  // Let go of halfway: it settles from where it was, and the press still counts.
  const Point left = pointAt("tilt_4_btn");
  game.stage().pointerDown(left);
  const std::vector<int> tipping = poses(2);
  game.stage().pointerUp(left);
  const std::vector<int> settling = poses(3);
  EXPECT_LT(tipping.front(), tipping.back());
  // After two frames only one step has to be undone: the first tipping pose comes back, then frame
  // 1.
  EXPECT_EQ(settling, (std::vector{tipping.front(), 1, 1}));
  EXPECT_EQ(player.clip("lamp_mc").frame(), 3);
}

TEST_F(Varnholt, WhatIsDroppedInTheBathIsSavedOnlyWhenItsRunEnds) {
  PlayState state = newGame();
  state.now_room_number = 4;
  state.setFlag("color_pass_lock");
  state.setFlag("bathtub_water_flag");
  state.item_array["key_powder_room"] = state.item_array["scissors"] = kUsed;
  state.item_array["bath_bomb"] = kHeld;
  game.startSavedGame(3, state);
  play({"p02_passage", "treatment_door_btn", "treatment_door_open_btn", "treatment_btn",
        "powder_door_btn", "powder_door_open_btn", "powder_room_btn", "bathroom_door_btn",
        "bathroom_door_open_btn", "bathroom_btn", "bathtub_btn", "m5_btn"});

  const int flushes = game.store.flush_count;
  // Tapped without play(), whose settling isn't wanted here: the checks after 40 frames must fall
  // in the middle of the run.
  game.player().tap("bathtub_bath_bomb_btn");
  game.player().wait(40);
  EXPECT_EQ(game.store.flush_count, flushes);
  EXPECT_FALSE(game.player().canTap("prev_btn"));

  game.player().waitFor("prev_btn");
  // Exactly one flush has been added by the time prev_btn can be tapped again, so the player can't
  // step back before the save.
  EXPECT_EQ(game.store.flush_count, flushes + 1);
  EXPECT_TRUE(game.player().canTap("bathtub_paper_btn"));
}

TEST_F(Varnholt, ItsTablesAndDrawersOpenNothingEvenWhenTappedAFingerWideOfTheirEnds) {
  PlayState state = newGame();
  state.now_room_number = 1;
  state.setFlag("number_pass_lock");
  state.setFlag("color_pass_lock");
  state.item_array["key_powder_room"] = state.item_array["scissors"] = kUsed;
  game.startSavedGame(3, state);
  Player& player = game.player();

  struct Table {
    std::vector<const char*> way_in;  ///< From where the table before stands.
    const char* view;
    double left, right;  ///< The ends of its top.
    std::vector<double> heights;
  };
  // The ways are chained, so a table can't be moved or left out without changing the way of the
  // next one.
  const Table tables[] = {
      // The office's white drawers, under the ticket machine but not a way into it.
      {{"p02_door", "door_open_btn", "office_btn"}, "office", 67, 213, {610, 640}},
      {{"prev_btn", "back_btn", "move_R_btn"},
       "main",
       464,
       652,
       {618, 690}},                                    // by the washroom door
      {{"move_R_btn"}, "main", 453, 645, {620, 700}},  // by the sofa
      {{"move_R_btn", "p02_passage", "treatment_door_btn", "treatment_door_open_btn",
        "treatment_btn", "powder_door_btn", "powder_door_open_btn", "powder_room_btn"},
       "powder_room",
       189,
       455,
       {612, 690}},  // by the stand
      {{"bathroom_door_btn", "bathroom_door_open_btn", "bathroom_btn"},
       "bathroom",
       47,
       197,
       {648, 700}},  // by the tub
  };
  constexpr double kFinger = 20;

  for (const Table& table : tables) {
    for (const char* step : table.way_in) play({step});
    // Inside a place the Scene's label is the view; in the room itself no Scene is found, and the
    // Room's label is used.
    Clip* scene = player.find<Scene>();
    Clip& shown = scene ? *scene : *player.find<Room>();
    ASSERT_EQ(shown.label(), table.view);
    game.audio.takeEffects();
    for (const double y : table.heights) {
      // For the office drawers x runs from 47 to 227 in steps of 10, which makes 19 taps at each
      // of the two heights.
      for (double x = table.left - kFinger; x <= table.right + kFinger; x += 10) {
        player.tapAt({x, y});
        settle(player);
        ASSERT_EQ(shown.label(), table.view) << "a tap at " << x << ", " << y;
      }
    }
    EXPECT_TRUE(game.audio.takeEffects().empty()) << table.view;
  }
}

}  // namespace
}  // namespace mirabont
