#pragma once

#include "places/scene.h"

/// Things that work alike in several episodes.
namespace mirabont {

/// Two stall doors, each of which stays open until the player comes into their room anew.
class StallDoors {
 public:
  /// Frame 1 with both shut, else "L", "R" or "open".
  ViewRule look() const;
  /// 1 is the left door, 2 the right one.
  void open(int door) { toilet_door_open |= door; }
  void shutBoth() { toilet_door_open = 0; }

 private:
  int toilet_door_open = 0;
};

struct TrayItem {
  std::string item;
  std::string sound;
};

/// A tap on a tray: sets down whichever of the items is selected. The last of them completes it.
Action trayMakeCheck(Scene& scene, const std::vector<TrayItem>& items);

/// A solved lock takes away the item that was its clue, if the player has found it.
Action giveUp(Scene& scene, const std::string& item);

}  // namespace mirabont
