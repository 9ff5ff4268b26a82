/*
 * Composes the exit door's action from smaller ones: the music change and the ending hang on two
 * frames of the "escape" run, which the escape key guards.
 */
#include "places/exit_door.h"

namespace mirabont {

Action frontDoorOpenCheck(Scene& scene, EscapeRun frames) {
  PlayBody& body = scene.body();
  // Captures the play body, not a local object, so it can still run after this function has
  // returned.
  const Action escapeSoundSet = [&body] {
    body.wrapper().sounds().musicStopSet();
    body.wrapper().sounds().musicEndingPlaySet();
  };
  const Action goEndingCheck = [&body] { body.goEndingCheck(); };
  const Action escape =
      scene.run({"escape", {{frames.sound, escapeSoundSet}, {frames.ending, goEndingCheck}}});
  return scene.unlockWith(
      kEscapeKey, escape + scene.sound("se_door_open") + [&body] { body.endingStartCheck(); });
}

}  // namespace mirabont
