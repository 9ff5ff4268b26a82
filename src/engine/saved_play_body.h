#pragma once

#include "engine/play_body.h"

namespace mirabont {

/// The play body of an episode with several rooms, an item close-up and a saved game.
class SavedPlayBody : public PlayBody {
 public:
  using PlayBody::PlayBody;

  void itemGetSet(const std::string& item) override;
  void keyitemGetCheck(int k) override;
  void refreshDataCheck() override;
  void goEndingCheck() override;

  /// Shows the room `now_room_number`, and saves.
  void roomsMoveSet();

 private:
  void start() override;
  void openingViewStandbySet();
  void startPlaying();
};

}  // namespace mirabont
