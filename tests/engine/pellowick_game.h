#pragma once

#include <gmock/gmock.h>

#include <sstream>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {

/// A new game of episode 1, on which the shared mechanisms are tried.
class PellowickGame : public testing::Test, public TestGame {
 protected:
  PellowickGame() { startNewGame(1); }

  /// Taps the targets in turn, and gives the effects that were heard meanwhile.
  std::vector<std::string> tap(const std::string& targets) {
    audio.takeEffects();
    std::istringstream words(targets);
    for (std::string target; words >> target;) {
      player().tap(target);
      settle(player());
    }
    return audio.takeEffects();
  }

  /// Continues a game in that room, with those items in those states and those flags set.
  void resume(int room, const std::map<std::string, int>& items,
              const std::vector<std::string>& flags = {}) {
    PlayState saved = state();
    saved.now_room_number = room;
    for (const auto& [item, value] : items) saved.item_array.at(item) = value;
    for (const auto& flag : flags) saved.setFlag(flag);
    startSavedGame(1, saved);
  }

  Record& onDisk() { return store.disk.slots["room1"]; }
};

}  // namespace mirabont
