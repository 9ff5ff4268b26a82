/*
 * Zooms in and out of every place listed for rooms 1 to 5 and taps again after 1, 5 or 9 frames,
 * checking that a tap made too early still leads where it should.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "places/room.h"
#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

// A player who taps before a zoom has ended, as on a machine whose frames come slowly.
TEST(ZoomTaps, ABackTapOrAPlacePressDuringAZoomTakesEffectWhenItEnds) {
  for (int number = 1; number <= 5; ++number) {
    TestGame game;
    game.startNewGame(2);
    PlayState saved = game.state();
    saved.now_room_number = number;
    game.startSavedGame(2, saved);
    Player& player = game.player();
    const Room& room = *player.find<Room>();

    for (const std::string& place : room.data().place_array) {
      for (const int frames : {1, 5, 9}) {
        SCOPED_TRACE(fmt::format("room {}, {}, {} frames into the zoom", number, place, frames));
        player.tap(place);
        player.wait(frames);
        // There is no settle() before this tap: it has to land while the zoom in is still running.
        player.tap("back_btn");
        settle(player);
        EXPECT_EQ(room.label(), "main");

        player.tap(place);
        settle(player);
        player.tap("back_btn");
        player.wait(frames);
        player.tap(place);
        settle(player);
        EXPECT_EQ(room.label(), "zoom");
        EXPECT_EQ(room.child("zoom_mc").label(), place);
        // Goes back to the main view, from which the next pass taps its place.
        player.tap("back_btn");
        settle(player);
      }
    }
  }
}

}  // namespace
}  // namespace mirabont
