#pragma once

#include <optional>
#include <string>

#include "hosted/process.h"
#include "hosted/virtual_display.h"
#include "support/test_game.h"

namespace mirabont {

/// The shipped program in a window, without adverts, driven by real pointer events. Its player
/// plays a headless twin, which tells where each target is and what the window must show before it
/// is tapped.
class ShippedGame : private Controls {
 public:
  ShippedGame();

  Player& player() { return *player_; }
  Process& process() { return *process_; }
  void resize(Size window);
  /// Lets the twin come to rest, and waits until the window shows the same.
  void awaitPicture();

  /// The program's store file, and what the twin has written in its place.
  std::string stored() const;
  std::string expectedStore() const;

 private:
  void press(Point at) override;
  void release(Point at) override { twin_.stage().pointerUp(at); }
  void frame() override { twin_.player().wait(); }
  Matrix stageToWindow() const;

  TestGame twin_;
  std::optional<Player> player_;
  const TempFolder folder_;
  VirtualDisplay display_;
  std::optional<Process> process_;
  Size window_;
};

}  // namespace mirabont
