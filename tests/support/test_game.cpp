/*
 * Runs the real game on the headless platform and lets a test drive it through a player, whose
 * presses, releases and frames come back here as Controls. Contract errors are gathered as text in
 * breaches_, and the call that set them off throws them as one PlayError once the game has
 * returned. start() has to come before any use of the stage or the player, and the longer starts
 * build on it by tapping through the menus.
 */
#include "support/test_game.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/play_record.h"
#include "engine/saved_play_body.h"
#include "places/room.h"

namespace mirabont {

const Pack& builtPack() {
  static const Pack pack = [] {
    auto opened = Pack::open(BAKED_DATA_DIR "/art.pack");
    if (!opened) throw std::runtime_error(opened.error());
    return std::move(*opened);
  }();
  return pack;
}

void TestGame::start(const Platform& other) {
  if (game_) store.reload();
  game_.emplace(builtPack().library(), other, [this](const ContractError& error) {
    breaches_ += fmt::format("{}\n", error.what());
  });
  player_.emplace(stage(), static_cast<Controls*>(this));
  throwIfBreached();
}

void TestGame::startAtHome() {
  start();
  player().waitFor("menu_1_mc/room_btn");
}

void TestGame::openEpisode(int episode) {
  player().tap(fmt::format("menu_{}_mc/room_btn", episode));
  player().waitUntil([this] { return player().sees("home_btn"); }, "the title screen");
}

void TestGame::startNewGame(int episode) {
  startAtHome();
  openEpisode(episode);
  // Each button is looked for only after the taps before it, so one that a tap brings up is found
  // and an absent one is skipped.
  for (const char* button : {"ok_btn", "play_btn", "new_btn", "yes_btn"}) {
    if (player().canTap(button)) player().tap(button);
  }
  player().waitFor("start_btn");
  player().tap("start_btn");
}

void TestGame::startSavedGame(int episode, const PlayState& saved) {
  const Record record = checkerSaveDataGet(saved);
  store.slot(fmt::format("room{}", episode)) = record;
  if (!store.flush()) throw std::runtime_error("the saved game could not be stored");
  startAtHome();
  openEpisode(episode);
  player().tap("load_btn");
  player().waitUntil([this] { return player().find<PlayBody>() != nullptr; }, "the play screen");
}

void TestGame::resume(const PlayState& state) {
  // Noted first, because body() finds whichever play body is there when it is called, and the
  // wrapper is about to change screens.
  const bool saved = dynamic_cast<SavedPlayBody*>(&body());
  deliver([&] {
    EpisodeWrapper& wrapper = body().wrapper();
    wrapper.show("in_play");
    wrapper.slot() = checkerSaveDataGet(state);
    wrapper.load_start_flag = true;
    wrapper.show("play");
    if (saved) return;
    this->state() = state;
    body().itemUsedSet();
    player().find<Room>()->viewRoomAllCheck();
  });
  if (!saved) player().tap("start_btn");
}

PlayBody& TestGame::body() {
  if (auto* found = player().find<PlayBody>()) return *found;
  throw PlayError("no episode is being played");
}

void TestGame::deliver(const std::function<void()>& event) {
  stage().deliver(event);
  throwIfBreached();
}

void TestGame::closeAdvert(bool rewarded) {
  for (auto* unit : {adverts.interstitial, adverts.video}) {
    // The flag is cleared before the events go out, so an advert shown by one of them stays marked
    // as showing.
    if (!unit || !std::exchange(unit->showing, false)) continue;
    if (rewarded && unit->events.rewarded) deliver(unit->events.rewarded);
    return deliver(unit->events.closed);
  }
  throw PlayError("no advert is showing");
}

void TestGame::press(Point at) {
  stage().pointerDown(at);
  throwIfBreached();
}

void TestGame::release(Point at) {
  stage().pointerUp(at);
  throwIfBreached();
}

void TestGame::frame() {
  // Adverts and the test's own services go before the tick, so the stage advances with their
  // events already handled.
  stage().deliver([this] { adverts.poll(); });
  if (poll) stage().deliver(poll);
  stage().tick();
  throwIfBreached();
}

void TestGame::throwIfBreached() {
  if (!breaches_.empty()) throw PlayError(std::exchange(breaches_, {}));
}

}  // namespace mirabont
