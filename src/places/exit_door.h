#pragma once

#include "places/scene.h"

namespace mirabont {

/// The frames of a door's escape run on which the music changes, and on which the ending shows.
struct EscapeRun {
  int sound = 23;
  int ending = 69;
};

/// What a tap on the exit door does: the escape key unlocks it, and the next tap opens it and ends
/// the episode. The door is the clip of the view on show.
Action frontDoorOpenCheck(Scene& scene, EscapeRun frames = {});

/// A place that is nothing but the exit door.
class ExitDoorScene : public Scene {
  void declare() override { onTap("front_door_open_btn", frontDoorOpenCheck(*this)); }
};

}  // namespace mirabont
