#pragma once

#include "engine/view_rule.h"
#include "platform/clip_registry.h"

namespace mirabont::ep4 {

/// Both batteries are in the remote.
inline Condition remoteLoaded() { return used("battery1") && used("battery2"); }

/// The polish cabinet of room 1, which room 4 shows too: each bottle is there until it is got.
inline ViewRule viewCabinetPolishCheck() {
  return ViewRule()
      .with("polish_1_mc", viewItemVisibleCheck("polish1"))
      .with("polish_2_mc", viewItemVisibleCheck("polish2"))
      .with("polish_3_mc", viewItemVisibleCheck("polish3"));
}

// Rooms 1 to 4, each with its scenes.
void registerSalon(ClipRegistry& registry);
void registerReception(ClipRegistry& registry);
void registerHall(ClipRegistry& registry);
void registerWaitingRoom(ClipRegistry& registry);

}  // namespace mirabont::ep4
