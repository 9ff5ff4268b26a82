#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep2 {

// The rooms, each with its scenes.
void registerHearth(ClipRegistry& registry);
void registerTables(ClipRegistry& registry);
void registerCellarCorner(ClipRegistry& registry);
void registerKitchen(ClipRegistry& registry);

}  // namespace mirabont::ep2
