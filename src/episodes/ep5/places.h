#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep5 {

/// Room 1, with the courtyard, the kitchen and the washroom.
void registerFrontRoom(ClipRegistry& registry);
/// Rooms 2 and 3.
void registerGuestRooms(ClipRegistry& registry);
/// Room 4, with the passage and the shop.
void registerShop(ClipRegistry& registry);

}  // namespace mirabont::ep5
