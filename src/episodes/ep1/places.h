#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep1 {

/// The state of the invitation that was held when the cabinet's code was solved.
inline constexpr int kSpentAtCabinet = 4;

// Rooms 1 to 4, each with its scenes.
void registerParlour(ClipRegistry& registry);
void registerFrogCorner(ClipRegistry& registry);
void registerReception(ClipRegistry& registry);
void registerKitchen(ClipRegistry& registry);

}  // namespace mirabont::ep1
