#pragma once

#include <optional>

#include "engine/play_body.h"
#include "game/game.h"
#include "platform/pack.h"
#include "support/headless.h"
#include "support/player.h"

namespace mirabont {

/// The pack of this build, opened once.
const Pack& builtPack();

/// The real game and art on the headless platform, with a player. A broken contract between art and
/// code throws PlayError. Set the platform up first, then start().
class TestGame : public Headless, private Controls {
 public:
  /// Starts the game, or starts it again on what the store has on disk.
  void start() { start(platform); }
  void start(const Platform& other);
  /// start(), and on to the home screen.
  void startAtHome();
  /// From the home screen to an episode's title screen.
  void openEpisode(int episode);
  /// From a cold start to the play screen of a new game, its opening window closed.
  void startNewGame(int episode);
  /// From a cold start to the play screen of this game, saved and continued.
  void startSavedGame(int episode, const PlayState& state);
  /// From the play screen to the same screen built afresh in that state, from the saved game where
  /// the episode keeps one.
  void resume(const PlayState& state);

  Stage& stage() { return game_->stage(); }
  Player& player() { return *player_; }
  PlayBody& body();
  PlayState& state() { return body().state(); }

  /// Runs something as an event from outside the display tree.
  void deliver(const std::function<void()>& event);
  /// Closes the full-screen advert that is showing.
  void closeAdvert(bool rewarded = true);

  /// Runs before every frame, for services of a test's own.
  std::function<void()> poll;

 private:
  void press(Point at) override;
  void release(Point at) override;
  void frame() override;
  void throwIfBreached();

  std::optional<Game> game_;
  std::optional<Player> player_;
  std::string breaches_;
};

}  // namespace mirabont
