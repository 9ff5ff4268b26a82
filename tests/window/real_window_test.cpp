/*
 * Plays the shipped program in a real window: mutes the music, resizes, mutes the sound and exits.
 * The two mutes are judged by what the game has stored, the exit by its status and empty error
 * output.
 */
#include <gtest/gtest.h>

#include "hosted/shipped_game.h"
#include "platform/store_json.h"

namespace mirabont {
namespace {

TEST(RealWindow, ChangesItsSettingsAtTwoSizesAndExits) {
  ShippedGame game;
  const auto click = [&](const char* target) {
    game.player().waitFor(target);
    game.player().wait(kFrameRate);
    game.player().tap(target);
  };
  const auto eventually_stored = [&](const char* flag) {
    // Polled, and data that does not decode counts as not stored yet.
    return eventually([&] {
      const auto stored = decodeStore(game.stored());
      return stored && stored->data.globals.get<bool>(flag);
    });
  };

  click("open_btn");
  click("music_btn");
  ASSERT_TRUE(eventually_stored("music_mute"));

  game.resize({900, 700});
  click("sound_btn");
  ASSERT_TRUE(eventually_stored("sound_mute"));

  click("exit_btn");
  EXPECT_EQ(game.process().wait(), 0);
  EXPECT_EQ(game.process().errors(), "");
}

}  // namespace
}  // namespace mirabont
