/*
 * Builds door pictures and item actions out of the play state and the scene's basic actions.
 */
#include "places/fixtures.h"

#include <array>

namespace mirabont {

ViewRule StallDoors::look() const {
  return ViewRule([this](Clip& view, const PlayState&) {
    // The doors are two bits, so left and right together make 3, and 3 + 1 picks the fourth entry,
    // "open".
    std::array<FrameRef, 4> frames{1, "L", "R", "open"};
    view.show(numbered(view, frames, toilet_door_open + 1, "frame for the doors"));
  });
}

Action trayMakeCheck(Scene& scene, const std::vector<TrayItem>& items) {
  // The list must not be empty, as its first item starts the condition.
  Condition complete = used(items.front().item);
  for (const TrayItem& each : items) complete = complete && used(each.item);
  const Action chime = scene.when(complete, scene.sound("se_unlock01"));

  Action action = scene.sound("se_lock01");
  for (const auto& [item, sound] : items) {
    // Each turn wraps the action so far as its "else", down to the plain lock sound when no item
    // is selected. The chime follows the spending, so the item just laid down already counts.
    action = scene.when(selected(item), scene.spend(item, {}) + chime + scene.sound(sound), action);
  }
  return action;
}

Action giveUp(Scene& scene, const std::string& item) {
  return scene.when(got(item), scene.expend(item));
}

}  // namespace mirabont
