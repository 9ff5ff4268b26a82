#include <gmock/gmock.h>

#include "app/app_root.h"
#include "app/main_content.h"
#include "support/test_game.h"

namespace mirabont {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Shell : public testing::Test, public TestGame {
 protected:
  void tap(std::initializer_list<const char*> targets) {
    for (const char* target : targets) player().tap(target);
  }
  /// The labels that the captions on the screen show.
  std::set<std::string> languages() {
    std::set<std::string> labels;
    for (const Clip* clip : stage().root().subtree()) {
      if (clip->name().starts_with("language") && clip->hasLabel("en"))
        labels.emplace(clip->label());
    }
    return labels;
  }
  void setActive(bool active) {
    deliver([&] { device.setActive(active); });
  }
};

TEST_F(Shell, TheScreensShapeChoosesTheLayout) {
  const struct {
    Size screen;
    Alignment alignment;
    const char* header;
    double content_y;
  } cases[] = {{{720, 1392}, Alignment::Top, "long", 210},
               {{720, 1391}, Alignment::Bottom, "full", 0},
               {{910, 1600}, Alignment::Bottom, "full", 0},
               {{910, 1599}, Alignment::Centre, nullptr, 0}};
  for (const auto& expected : cases) {
    device.screen = expected.screen;
    startAtHome();
    EXPECT_EQ(device.alignment, expected.alignment);
    EXPECT_EQ(player().sees("header_mc"), expected.header != nullptr);
    EXPECT_EQ(player().clip("header_mc").label(), expected.header ? expected.header : "full");
    EXPECT_EQ(player().find<MainContent>()->position().y, expected.content_y);
  }
}

TEST_F(Shell, LanguageFollowsTheSystemUntilChosenAndThenSwitchesEverythingAtOnce) {
  device.language = "ja-JP";
  store.globals().set("language_code", 7);
  startNewGame(1);
  EXPECT_THAT(languages(), testing::Each("ja"));
  tap({"open_btn", "privacy_btn"});
  audio.takeEffects();
  tap({"lang_ja_btn", "lang_en_btn", "privacy_btn"});
  EXPECT_THAT(audio.takeEffects(), ElementsAre("se_btn_click01"));
  EXPECT_THAT(languages(), ElementsAre("en"));
  EXPECT_THAT(device.opened_urls, ElementsAre("https://site.example/privacypolicy_jp.html",
                                              "https://site.example/privacypolicy_en.html"));
  startAtHome();
  EXPECT_THAT(languages(), ElementsAre("en"));
}

TEST_F(Shell, ReadsAShortOrDamagedClearRecordAndWritesItWhole) {
  store.globals().set("clear_data_array", std::string("x,1,,1"));
  startAtHome();
  EXPECT_EQ(player().clip("menu_1_mc").frame(), 1);
  openEpisode(1);
  player().find<MainContent>()->clearDataSaveCheck();
  EXPECT_EQ(store.disk.globals.get<std::string>("clear_data_array"), "1,1,0,1,0,0");
}

TEST_F(Shell, MutingActsAtOnceAndSurvivesARestart) {
  startNewGame(1);
  tap({"open_btn", "music_btn", "sound_btn"});
  EXPECT_EQ(audio.playingMusic().at(0).volume, 0);
  EXPECT_TRUE(audio.sounds.back().stopped);

  startNewGame(1);
  EXPECT_EQ(audio.sounds.back().volume, 0);
  tap({"open_btn"});
  EXPECT_TRUE(player().sees("music_btn/mute_mc"));
  tap({"music_btn"});
  EXPECT_EQ(audio.playingMusic().back().volume, 0.8);
  EXPECT_FALSE(player().sees("music_btn/mute_mc"));
}

TEST_F(Shell, TheBackgroundHaltsAllAndOnlyThePlayMusicComesBackOnce) {
  startAtHome();
  setActive(false);
  setActive(true);
  EXPECT_THAT(audio.playingMusic(), IsEmpty());

  startNewGame(1);
  setActive(false);
  EXPECT_EQ(stage().frameRate(), 0);
  EXPECT_THAT(audio.playingMusic(), IsEmpty());
  setActive(true);
  body().wrapper().sounds().resume();
  EXPECT_EQ(stage().frameRate(), 24);
  ASSERT_EQ(audio.playingMusic().size(), 1u);
  EXPECT_EQ(audio.playingMusic()[0].name, "music/BGM_play01.mp3");
}

TEST_F(Shell, ATransitionsEndLeadsOnOnlyFromTheLabelsThatLeadOn) {
  startNewGame(1);
  for (ScreenHost* host : {static_cast<ScreenHost*>(&body().wrapper()),
                           static_cast<ScreenHost*>(player().find<MainContent>())}) {
    host->sceneInFinishCheck();
    host->sceneOutFinishCheck();
    EXPECT_EQ(host->label(), "play");
  }
}

TEST_F(Shell, ASavedGameIsOfferedAndOnlyReplacedAfterConfirming) {
  startAtHome();
  openEpisode(1);
  EXPECT_FALSE(player().sees("load_btn"));

  startNewGame(1);
  body().wrapper().hintDataSaveCheck(4);
  tap({"move_R_btn", "open_btn", "option_mc/back_btn"});
  EXPECT_THAT(audio.playingMusic(), IsEmpty());
  EXPECT_EQ(audio.takeEffects().back(), "se_door_close");

  tap({"new_btn", "no_btn", "load_btn"});
  player().waitFor("move_R_btn");
  EXPECT_EQ(state().now_room_number, 2);
  EXPECT_EQ(body().wrapper().hint_view_number(), 4);

  tap({"open_btn", "option_mc/back_btn", "new_btn", "yes_btn"});
  player().waitFor("start_btn");
  EXPECT_EQ(state().now_room_number, 1);
  EXPECT_EQ(store.disk.slots["room1"].get<int>("hint_view_number", -1), 0);
  EXPECT_EQ(store.disk.slots["room1"].get<int>("now_room_number"), 2);
}

TEST_F(Shell, HowToPagesGoRoundAndTheTitleLeadsHome) {
  startAtHome();
  openEpisode(1);
  tap({"howto_btn", "prev_btn"});
  const auto page = [this] { return player().clip("next_btn").parent()->label(); };
  EXPECT_EQ(page(), "p5");
  EXPECT_TRUE(player().sees("info_mc"));
  tap({"next_btn", "next_btn"});
  EXPECT_EQ(page(), "p2");
  tap({"close_btn", "howto_btn"});
  EXPECT_EQ(page(), "p1");
  tap({"close_btn", "open_btn", "back_btn", "home_btn"});
  player().waitFor("menu_1_mc/room_btn");
}

}  // namespace
}  // namespace mirabont
