#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "desktop/desktop.h"
#include "game/game.h"
#include "support/player.h"
#include "support/temp_folder.h"

namespace mirabont {

/// The real game on the real desktop platform, without adverts, in whatever window SDL's variables
/// ask for. Its player's gestures arrive as SDL events, and frames pass as fast as they are drawn.
class HostedGame : private Controls {
 public:
  enum class Cause { Tap, Frame };

  explicit HostedGame(Size screen);

  Host& host() { return *host_; }
  Player& player() { return player_; }
  std::filesystem::path storeFile() const { return FileStore::fileIn(folder_.path()); }

  /// From the home screen through an episode's walkthrough, and home again.
  void playThrough(int episode);

  /// Called before each tap.
  std::function<void()> before_tap = [] {};
  /// Told how long each new picture took, from its cause to its showing.
  std::function<void(Cause, double milliseconds)> on_picture = [](Cause, double) {};

 private:
  void press(Point at) override;
  void release(Point at) override;
  void frame() override;
  void button(SDL_EventType type, Point at);
  void timed(Cause cause, const std::function<void()>& action);

  const TempFolder folder_;
  const std::unique_ptr<Desktop> desktop_;
  Game game_;
  const std::unique_ptr<Host> host_;
  Player player_;
};

}  // namespace mirabont
