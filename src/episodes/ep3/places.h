#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep3 {

/// The state of the full cup once the humidifier has turned its water into steam.
inline constexpr int kSteamed = 3;

// Rooms 1 to 4, each with its scenes.
void registerReception(ClipRegistry& registry);
void registerMirrorCorner(ClipRegistry& registry);
void registerLounge(ClipRegistry& registry);
void registerPassage(ClipRegistry& registry);

}  // namespace mirabont::ep3
