#include <gmock/gmock.h>

#include "app/app_root.h"
#include "app/episode_wrapper.h"
#include "app/main_content.h"
#include "platform/file_store.h"
#include "platform/store_json.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace mirabont {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A disk that fills up and empties again at the test's word.
class Disk : public FileSystem {
 public:
  // Keeps a reference and not a copy, so a test can flip its own bool after the disk has been
  // handed over to the store.
  explicit Disk(const bool& full) : full_(full) {}
  ssize_t write(int file, std::string_view bytes) override {
    if (!full_) return FileSystem::write(file, bytes);
    // Fails as a POSIX write does on a full disk: -1 is returned and errno gives the reason.
    errno = ENOSPC;
    return -1;
  }

 private:
  const bool& full_;
};

/// A store file, and a platform on it, that outlast the game started on them.
struct OnFile {
  // Members are destroyed from the last to the first, so the platform goes before the store it was
  // built on, and the folder goes after both.
  TempFolder folder;
  std::unique_ptr<FileStore> file_store;
  std::optional<Platform> on_file;
};

// OnFile stands before TestGame among the bases, so it is built earlier and destroyed later. With
// the two swapped, the store and platform of startOnFile would be gone while TestGame was still
// being torn down.
class Shell : public testing::Test, protected OnFile, public TestGame {
 protected:
  void tap(std::initializer_list<const char*> targets) {
    for (const char* target : targets) player().tap(target);
  }
  /// The labels that the captions on the screen show.
  std::set<std::string> languages() {
    // A set drops repeats, so one element means that the captions agree, and a screen caught
    // halfway through a switch gives two.
    std::set<std::string> labels;
    for (const Clip* clip : stage().root().subtree()) {
      // The name alone is not enough: a clip counts only if it also has an "en" label to switch
      // to.
      if (clip->name().starts_with("language") && clip->hasLabel("en"))
        labels.emplace(clip->label());
    }
    return labels;
  }
  void setActive(bool active) {
    deliver([&] { device.setActive(active); });
  }
  /// Starts on the store file in the folder, as the game starts on the desktop.
  void startOnFile(std::unique_ptr<FileSystem> files = std::make_unique<FileSystem>()) {
    auto opened = FileStore::open(folder.path(), std::move(files));
    // Throwing fails the test with the store's own message, where going on would dereference a
    // result that holds no store.
    if (!opened) throw std::runtime_error(opened.error());
    file_store = std::move(*opened);
    // The store must already sit in its member here, because the platform is built from the object
    // that file_store points to.
    on_file.emplace(settings, device, audio, *file_store, adverts, http, web_view);
    start(*on_file);
    player().waitUntil([this] { return player().sees("menu_1_mc"); }, "the home screen");
  }
  // Needs the play screen to be showing. The way back has two legs, first to the episode's title
  // and then home, and each ends in a wait for a button of the screen it leads to.
  void leaveForHome() {
    tap({"open_btn", "option_mc/back_btn"});
    player().waitFor("home_btn");
    tap({"home_btn"});
    player().waitFor("menu_1_mc/room_btn");
  }
  // Needs a saved game in the episode's slot, since the title offers load_btn only then. Finding a
  // PlayBody is the sign that play has begun.
  void continueEpisode(int episode) {
    openEpisode(episode);
    tap({"load_btn"});
    player().waitUntil([this] { return player().find<PlayBody>() != nullptr; }, "the play screen");
  }
  // Asks for a button that can be tapped as well as a visible window, so a notice lying under
  // something else does not count.
  bool toldOfFailure() { return player().sees("error_mc") && player().canTap("error_first_btn"); }
};

// The cases come in pairs one pixel apart, to pin both limits. At a width of 720, a height of 1392
// (ratio about 1.933) gets the long header and 1391 does not; at 910, 1600 (about 1.758) still
// aligns to the bottom and 1599 is centred.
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
    // The label is checked even where the header is hidden, and there it is expected to be "full".
    EXPECT_EQ(player().clip("header_mc").label(), expected.header ? expected.header : "full");
    EXPECT_EQ(player().find<MainContent>()->position().y, expected.content_y);
  }
}

TEST_F(Shell, LanguageFollowsTheSystemUntilChosenAndThenSwitchesEverythingAtOnce) {
  device.language = "ja-JP";
  // A number where a language code should be text does not count as a choice, so the system's
  // Japanese is still followed.
  store.globals().set("language_code", 7);
  startNewGame(1);
  EXPECT_THAT(languages(), testing::Each("ja"));
  tap({"open_btn", "privacy_btn"});
  // Empties the list of effects, so that the check below hears only the three taps that follow.
  audio.takeEffects();
  tap({"lang_ja_btn", "lang_en_btn", "privacy_btn"});
  EXPECT_THAT(audio.takeEffects(), ElementsAre("se_btn_click01"));
  EXPECT_THAT(languages(), ElementsAre("en"));
  // The first page was opened while the game was in Japanese and the second after the switch, so
  // the address follows the language of the moment.
  EXPECT_THAT(device.opened_urls, ElementsAre("https://site.example/privacypolicy_jp.html",
                                              "https://site.example/privacypolicy_en.html"));
  // The device still reports ja-JP, so English after a restart can only come from the stored
  // choice.
  startAtHome();
  EXPECT_THAT(languages(), ElementsAre("en"));
}

TEST_F(Shell, EveryFrameOnTheWayIntoAnEpisodeSpeaksThePlayersLanguage) {
  for (const char* language : {"ja-JP", "en-GB"}) {
    device.language = language;
    startAtHome();
    std::set<std::string> shown;
    // Gathers the captions' languages along the way and not just at the end, so a single frame in
    // the wrong language leaves a second element in the set.
    poll = [&] { shown.merge(languages()); };
    openEpisode(3);
    tap({"new_btn"});
    player().waitFor("start_btn");
    // The hook refers to this round's shown, which is destroyed at the end of the loop body, so it
    // has to be removed first.
    poll = {};
    // Takes the first two characters, so "ja-JP" gives "ja".
    EXPECT_THAT(shown, ElementsAre(std::string(language, 2))) << language;
  }
}

TEST_F(Shell, ReadsAShortOrDamagedClearRecordAndWritesItWhole) {
  // Of the four fields only the second and fourth are good. The "x", the empty field and the two
  // that are absent count as 0, giving 0,1,0,1,0,0; clearing episode 1 then makes it 1,1,0,1,0,0.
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
  // Muted music goes on playing at volume 0, while the sound effect is stopped outright.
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
  // The home screen had no music to halt, so none may start on the return.
  EXPECT_THAT(audio.playingMusic(), IsEmpty());

  startNewGame(1);
  setActive(false);
  EXPECT_EQ(stage().frameRate(), 0);
  EXPECT_THAT(audio.playingMusic(), IsEmpty());
  setActive(true);
  // A second resume after the one that came with activation must not start the tune again, which
  // is why exactly one piece is expected below.
  body().wrapper().sounds().resume();
  EXPECT_EQ(stage().frameRate(), 24);
  ASSERT_EQ(audio.playingMusic().size(), 1u);
  EXPECT_EQ(audio.playingMusic()[0].name, "music/BGM_play01.mp3");
}

TEST_F(Shell, AGameThatHasEndedHearsNothingMoreFromTheServices) {
  startAtHome();
  deliver([&] { player().find<AppRoot>()->adverts().consent().askForConsentCheck(); });
  // Takes the answer callback out of the adverts, so that it can still be called after the game
  // that asked has been replaced.
  const auto late_answer = std::exchange(adverts.form, {});
  const WebView::Events old_page_events = web_view.events;

  // A second game on the same platform goes to the background before its main content has
  // started, and answers meant for the first one come in.
  start();
  setActive(false);
  // Before its main content has started, the new game does not stop its frames in the background.
  // The end of the test shows that it does once the home screen is up.
  EXPECT_EQ(stage().frameRate(), kFrameRate);
  deliver([&] {
    late_answer("personalized");
    old_page_events.loaded("Mirabont - Quarven");
    old_page_events.focus_changed(true);
    EXPECT_FALSE(old_page_events.location_changing("https://elsewhere.example/"));
  });
  EXPECT_EQ(store.globals().get<int>("consent_personalized"), 0);
  EXPECT_THAT(device.opened_urls, IsEmpty());

  setActive(true);
  player().waitFor("menu_1_mc/room_btn");
  setActive(false);
  EXPECT_EQ(stage().frameRate(), 0);
}

TEST_F(Shell, ATransitionsEndLeadsOnOnlyFromTheLabelsThatLeadOn) {
  startNewGame(1);
  // The casts give both hosts one pointer type, which the braced list needs. Both rest on "play",
  // where neither check may move them on.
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
  // Moving right leads from room 1 to room 2, which is the room that loading must bring back.
  tap({"move_R_btn", "open_btn", "option_mc/back_btn"});
  EXPECT_THAT(audio.playingMusic(), IsEmpty());
  EXPECT_EQ(audio.takeEffects().back(), "se_door_close");

  // Answering no has to leave the save whole, so loading still gives room 2 and hint 4.
  tap({"new_btn", "no_btn", "load_btn"});
  player().waitFor("move_R_btn");
  EXPECT_EQ(state().now_room_number, 2);
  EXPECT_EQ(body().wrapper().hint_view_number(), 4);

  tap({"open_btn", "option_mc/back_btn", "new_btn", "yes_btn"});
  player().waitFor("start_btn");
  EXPECT_EQ(state().now_room_number, 1);
  // The fallback of -1 tells a stored 0 from a missing value. Confirming has reset the hint in the
  // store, while the room number there is still the old 2, although play stands in room 1.
  EXPECT_EQ(store.disk.slots["room1"].get<int>("hint_view_number", -1), 0);
  EXPECT_EQ(store.disk.slots["room1"].get<int>("now_room_number"), 2);
}

TEST_F(Shell, HowToPagesGoRoundAndTheTitleLeadsHome) {
  startAtHome();
  openEpisode(1);
  tap({"howto_btn", "prev_btn"});
  const auto page = [this] { return player().clip("next_btn").parent()->label(); };
  // Going back from the first page wraps round to p5, and two steps forward from there pass p1 and
  // reach p2.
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

namespace mirabont {
namespace {

TEST_F(Shell, AStoreWithBadValuesAmongGoodOnesKeepsAllTheGoodOnes) {
  const std::string file = FileStore::fileIn(folder.path());
  // Good and bad values are mixed at each level. The room number 2.5 is read as 2, "scone=2x"
  // yields no scones, "=3" has no name and is dropped, and 99999999999 does not fit a 32-bit int.
  writeFile(file, R"({"globals": {"clear_data_array": "0,0,1,0,0,0", "music_mute": true,
      "sound_mute": {"numbers": [1, "a"]}, "language_code": "en"},
    "slots": {
      "room1": {"load_flag": true, "now_room_number": 2.5,
                "item_array": {"texts": ["plate=2", "scone=2x", "=3"]},
                "panel_input_array": {"numbers": [1, 2, 99999999999, 0, 0, 0, 0, 0, 0, 0, 0, 0]}},
      "room2": {"load_flag": true, "now_room_number": 3, "hint_view_number": "two"}}})");
  startOnFile();
  EXPECT_FALSE(player().sees("afresh_mc"));
  EXPECT_EQ(player().clip("menu_1_mc").frame(), 1);
  EXPECT_NE(player().clip("menu_3_mc").frame(), 1) << "episode 3 is still shown cleared";

  continueEpisode(1);
  EXPECT_EQ(state().now_room_number, 2);
  EXPECT_EQ(state().item_array.at("plate"), 2);
  EXPECT_EQ(state().item_array.at("scone"), 0);
  EXPECT_FALSE(state().item_array.contains(""));
  leaveForHome();
  continueEpisode(2);
  EXPECT_EQ(state().now_room_number, 3);
  // The damaged text is kept in a file beside the store, with the number that could not be used
  // still in it.
  EXPECT_THAT(readFile(file + ".damaged-1"), testing::HasSubstr("99999999999"));
}

TEST_F(Shell, AVastNumberAValueOfAnotherKindAndAKeyGivenTwiceCostOnlyThemselves) {
  const std::string file = FileStore::fileIn(folder.path());
  // 1e400 is beyond the range of a double, sound_mute is a number where a bool is expected, and
  // hall_door_lock and globals each appear twice, where the first one counts.
  const std::string text = R"({"globals": {"language_code": "ja", "music_mute": true,
      "sound_mute": 1, "clear_data_array": "1,0,0,0,0,0"},
    "slots": {
      "room1": {"load_flag": true, "now_room_number": 1e400, "hall_door_lock": true,
                "item_array": {"texts": ["plate=2"]}, "hall_door_lock": false},
      "room2": {"load_flag": true, "now_room_number": -1e400, "hint_view_number": 2}},
    "globals": {"language_code": "en"}})";
  writeFile(file, text);
  // The capture has to surround the start, because the store is opened and its complaints are
  // printed there.
  testing::internal::CaptureStderr();
  startOnFile();
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(player().sees("afresh_mc"));
  EXPECT_EQ(languages(), std::set<std::string>{"ja"}) << "the first globals stand";
  EXPECT_TRUE(file_store->globals().get<bool>("music_mute"));
  EXPECT_FALSE(file_store->globals().values.contains("sound_mute"));
  EXPECT_NE(player().clip("menu_1_mc").frame(), 1) << "episode 1 is still shown cleared";
  for (const char* named :
       {"globals was given again", "slots.room1.hall_door_lock was given again",
        "globals.sound_mute is not of the kind", "slots.room1.now_room_number could not be read",
        "slots.room2.now_room_number could not be read"}) {
    EXPECT_THAT(told, testing::HasSubstr(named));
    // The first and the last place found are the same only if the message occurs once.
    EXPECT_EQ(told.find(named), told.rfind(named)) << named << " is named once";
  }
  EXPECT_EQ(readFile(file + ".damaged-1"), text);

  continueEpisode(1);
  // With its room number unreadable, the save opens in room 1 but keeps its plates and its lock.
  EXPECT_EQ(state().now_room_number, 1);
  EXPECT_EQ(state().item_array.at("plate"), 2);
  EXPECT_TRUE(state().flags.at("hall_door_lock"));
  leaveForHome();
  openEpisode(2);
  EXPECT_EQ(player().find<EpisodeWrapper>()->hint_view_number(), 2);
}

TEST_F(Shell, QuittingWhileSavesFailWritesOnceMoreAndTellsOfItBeforeQuittingAnyway) {
  bool full = false;
  startOnFile(std::make_unique<Disk>(full));
  // Decodes the file itself, so the answer does not depend on what the running store holds. A file
  // that cannot be decoded gives an empty string.
  const auto stored_language = [this] {
    const auto stored = decodeStore(readFile(FileStore::fileIn(folder.path())));
    return stored ? stored->data.globals.get<std::string>("language_code") : "";
  };
  full = true;
  tap({"open_btn", "lang_ja_btn"});
  ASSERT_TRUE(toldOfFailure());
  tap({"error_first_btn", "ok_btn"});

  tap({"exit_btn"});
  EXPECT_FALSE(device.has_quit) << "what is unsaved would be lost";
  EXPECT_TRUE(toldOfFailure()) << "so the notice is up again";
  tap({"open_btn", "exit_btn"});
  EXPECT_TRUE(device.has_quit) << "and the next request quits all the same";
  EXPECT_NE(stored_language(), "ja");

  device.has_quit = false;
  full = false;
  // This request comes from the device and not from a button. The disk has room again, so the
  // write made at quitting succeeds.
  deliver([this] { device.askToQuit(); });
  EXPECT_TRUE(device.has_quit) << "as the window closes";
  EXPECT_EQ(stored_language(), "ja") << "the last write at quitting carried the choice";
}

TEST_F(Shell, AStoreThatCannotBeReadAtAllIsToldOnceAndTheGameStartsAfresh) {
  const std::string file = FileStore::fileIn(folder.path());
  writeFile(file, "{\"globals\": ");
  // The last-good copy is spoilt too, so neither file can be decoded and there is nothing to start
  // from.
  writeFile(file + ".last-good", "");
  startOnFile();
  ASSERT_TRUE(player().sees("afresh_mc"));
  EXPECT_FALSE(player().canTap("menu_1_mc/room_btn")) << "the notice covers the home screen";
  tap({"afresh_mc/ok_btn"});
  EXPECT_FALSE(player().sees("afresh_mc"));
  openEpisode(1);
  EXPECT_FALSE(player().sees("load_btn"));
  // Coming home a second time shows that the notice stays away once it has been dismissed.
  tap({"home_btn"});
  player().waitFor("menu_1_mc/room_btn");
  EXPECT_FALSE(player().sees("afresh_mc"));
  EXPECT_EQ(readFile(file + ".damaged-1"), "{\"globals\": ");
}

TEST_F(Shell, EveryFailedWriteIsToldOnTheScreenThatShowsAndTheNextGoodOneCarriesIt) {
  adverts.in_eea = true;
  const auto answerForm = [this](const char* status) {
    // The form is emptied before the callback runs, so a form opened by the answer would not be
    // wiped afterwards.
    deliver([&] { std::exchange(adverts.form, {})(std::string(status)); });
  };
  // Each case pairs an action that writes with a check of the disk, so that one loop can take them
  // all through failure and recovery.
  const struct {
    const char* what;
    std::function<void()> write;
    std::function<bool()> stored;
  } writes[] = {
      {"consent", [&] { answerForm("personalized"); },
       [this] { return store.disk.globals.get<int>("consent_personalized") == 1; }},
      {"mute",
       [this] {
         tap({"open_btn", "music_btn"});
       },
       [this] { return store.disk.globals.get<bool>("music_mute"); }},
      {"language",
       [this] {
         tap({"open_btn", "lang_ja_btn"});
       },
       [this] { return store.disk.globals.get<std::string>("language_code") == "ja"; }},
      {"clear mark",
       [this] {
         openEpisode(2);
         player().find<MainContent>()->clearDataSaveCheck();
       },
       [this] { return store.disk.globals.get<std::string>("clear_data_array") == "0,1,0,0,0,0"; }},
      {"title's note",
       [this] {
         openEpisode(1);
         player().find<EpisodeWrapper>()->infoDataSaveCheck();
       },
       [this] { return store.disk.slots["room1"].get<bool>("info_checked"); }},
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(write.what);
    // Starts from an empty disk, or a value left by an earlier case could pass for this one's.
    store.disk = {};
    startAtHome();
    // The consent case keeps its form open, since answering it is the write under test. The others
    // answer it now, while the store still works.
    if (std::string(write.what) != "consent") answerForm("non_personalized");
    store.failing = true;
    write.write();
    ASSERT_TRUE(toldOfFailure());
    tap({"error_first_btn", "ok_btn"});
    EXPECT_TRUE(player().canTap("error_btn"));
    EXPECT_FALSE(write.stored());

    store.failing = false;
    // Nothing is changed again before this flush, so the value it stores must be the one whose
    // write failed.
    ASSERT_TRUE(player().find<AppRoot>()->saver().storeFlushCheck());
    EXPECT_FALSE(player().sees("error_mc"));
    EXPECT_TRUE(write.stored());
  }
}

TEST_F(Shell, AWriteThatFailsInPlayIsToldByThePlayScreensOwnWindow) {
  startNewGame(1);
  store.failing = true;
  body().wrapper().hintDataSaveCheck(2);
  // Both screens have an error_mc, so each is asked for its own child; a search by name alone
  // would not tell which window is up.
  EXPECT_TRUE(body().child("error_mc").visible());
  EXPECT_FALSE(player().find<MainContent>()->child("error_mc").visible());
  leaveForHome();
  EXPECT_TRUE(toldOfFailure()) << "the home screen tells of it once the play screen is gone";
  openEpisode(1);
  tap({"new_btn"});
  player().waitFor("start_btn");
  EXPECT_TRUE(body().child("error_mc").visible()) << "and the next play screen";
  EXPECT_FALSE(player().find<MainContent>()->child("error_mc").visible());
  tap({"start_btn"});
  leaveForHome();
  store.failing = false;
  // Muting changes only a global value, yet the write also has to bring the slot on the disk up to
  // date.
  tap({"open_btn", "sound_btn"});
  EXPECT_FALSE(player().sees("error_mc"));
  EXPECT_TRUE(store.disk.globals.get<bool>("sound_mute"));
  EXPECT_EQ(store.disk.slots["room1"], store.slot("room1")) << "the slot was carried too";
}

}  // namespace
}  // namespace mirabont
