/*
 * Plays through the ways to a hint in a running game with scripted adverts: a video with a reward,
 * an interstitial after a count-down, and the error when neither loads. The tests tap the real
 * buttons, then compare the screen, the music's volume and the number of unlocked hints in the
 * saved game.
 */
#include "app/app_root.h"
#include "pellowick_game.h"

namespace mirabont {
namespace {

class Hints : public PellowickGame {
 protected:
  std::string alert() { return std::string(player().clip("window_mc/alert_mc").label()); }
  bool pageShows() { return player().sees("window_mc/hint_mc"); }
  int unlocked() { return onDisk().get<int>("hint_view_number"); }
  double musicVolume() { return audio.playingMusic().back().volume; }
  // Both lines are needed: one makes later loads fail, the other takes away the video that is
  // already there.
  void withoutVideos() {
    adverts.loads["video"] = ScriptedAdverts::Loads::Fail;
    adverts.video->loaded = false;
  }
};

TEST_F(Hints, AVideoUnlocksOnlyWithItsRewardAndTheHintIsThenFree) {
  tap("hint_open_btn watch_btn");
  EXPECT_EQ(musicVolume(), 0);
  closeAdvert(false);
  EXPECT_EQ(musicVolume(), 0.8);
  // Closed without its reward, the video unlocks nothing, but the music comes back.
  EXPECT_EQ(unlocked(), 0);

  tap("watch_btn");
  EXPECT_EQ(alert(), "loading");
  player().wait(25);
  closeAdvert(true);
  EXPECT_EQ(unlocked(), 1);
  player().waitFor("window_mc/hint_mc/close_btn");
  tap("close_btn hint_open_btn");
  EXPECT_TRUE(pageShows());
}

TEST_F(Hints, AnInterstitialFollowsACountDownAndThenMakesTheNextOneWait) {
  withoutVideos();
  tap("hint_open_btn watch_btn");
  player().wait(60);
  tap("close_btn");
  // Closing the window stops the count-down; waiting on must not unlock the hint or show the
  // advert.
  player().wait(60);
  EXPECT_EQ(unlocked(), 0);

  tap("hint_open_btn watch_btn");
  player().waitUntil([this] { return adverts.interstitial->showing; });
  // An interstitial has no reward to wait for, so the hint is saved while the advert still shows.
  EXPECT_EQ(unlocked(), 1);
  closeAdvert();
  EXPECT_TRUE(pageShows());

  body().wrapper().hintDataSaveCheck(0);
  device.clock_ms += 15'000;
  tap("close_btn hint_open_btn");
  // A digit's frame is the digit plus one, so 2, 2 and 6 read 1:15. That is the wait of 90 seconds
  // less the 15 that have passed, and the 75 seconds added below use it up.
  for (const auto& [digit, frame] : {std::pair{"m1_mc", 2}, {"s10_mc", 2}, {"s1_mc", 6}}) {
    EXPECT_EQ(player().clip(digit).frame(), frame);
  }
  device.clock_ms += 75'000;
  player().wait();
  EXPECT_TRUE(player().canTap("watch_btn"));
}

TEST_F(Hints, AnInterstitialThatExpiresDuringTheCountStillGivesTheHint) {
  withoutVideos();
  tap("hint_open_btn watch_btn");
  // The advert was there when the count began and is gone before its end. The player has waited,
  // so the hint is given anyway.
  adverts.interstitial->loaded = false;
  player().waitUntil([this] { return pageShows(); });
  EXPECT_EQ(unlocked(), 1);
  EXPECT_EQ(musicVolume(), 0.8);
}

TEST_F(Hints, AFailedLoadEndsInTheErrorAndALateAdvertFindsNoController) {
  withoutVideos();
  adverts.loads["interstitial"] = ScriptedAdverts::Loads::Fail;
  adverts.interstitial->loaded = false;
  tap("hint_open_btn watch_btn");
  player().wait(25);
  EXPECT_EQ(alert(), "error");
  tap("error_close_btn open_btn option_mc/back_btn");
  // Leaving the game must clear this pointer, or an advert that answers late would reach a clip
  // that is gone.
  EXPECT_EQ(player().find<AppRoot>()->adverts().hint_mc, nullptr);
}

}  // namespace
}  // namespace mirabont
