/*
 * Checks that a mistake in an episode's content is reported as a ContractError and does not pass
 * for an ordinary "no". One test asks the play state for names and numbers that the episode lacks,
 * the other opens a scene that declares two locks on one view.
 */
#include <gmock/gmock.h>

#include "engine/play_state.h"
#include "places/keypad_lock.h"
#include "places/scene.h"
#include "platform/stage.h"
#include "support/art_fixture.h"

namespace mirabont {
namespace {

TEST(ContentMistakes, NamingWhatTheEpisodeDoesNotHaveBreaksTheContract) {
  const EpisodeData episode{.slots = {{"cup", "saucer"}}};
  PlayState state(episode);
  // Both items share slot 1, and the slot shows the one that is held.
  state.item_array["saucer"] = kHeld;
  EXPECT_EQ(state.menuItem(1), "saucer");
  // Key item 5 exists but has not been collected, so the answer is false and not an error.
  EXPECT_FALSE(state.checkerGetKeyitem(5));

  // Slots count from 1 and there is one slot, so 0 and 2 are the nearest wrong numbers.
  const std::pair<const char*, std::function<void()>> mistakes[] = {
      {"an item", [&] { state.checkerGetItem("spoon"); }},
      {"a slot", [&] { state.menuItem(2); }},
      {"a slot before the first", [&] { state.menuItem(0); }},
      {"a key item", [&] { state.checkerGetKeyitem(ITEM_MAX + 1); }},
  };
  for (const auto& [what, ask] : mistakes) EXPECT_THROW(ask(), ContractError) << what;
}

/// A scene whose one view has two locks.
class DoublyLocked : public Scene {
  void declare() override {
    for (const char* name : {"first", "second"}) lock<KeypadLock>({.name = name, .view = "safe"});
  }
};

TEST(ContentMistakes, ASecondLockOnOneViewBreaksTheContract) {
  ArtLibrary art;
  // The exported clip names its class by text, and the registry below ties that text to the C++
  // type when the stage opens it.
  art.exports["Root"] = fixture::add(art, {.class_name = "DoublyLocked"});
  ClipRegistry registry;
  registry.add<DoublyLocked>("DoublyLocked");
  std::vector<std::string> errors;
  Stage stage(art, registry, [&](const ContractError& error) { errors.push_back(error.what()); });
  stage.open("Root");
  // The stage hands the error to its callback with the path of the clip in front, and open()
  // itself does not throw.
  EXPECT_THAT(errors, testing::ElementsAre("/DoublyLocked: the view safe has a lock already"));
}

}  // namespace
}  // namespace mirabont
