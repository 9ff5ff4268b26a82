#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep5 {

/// Thornmere, the sweets house.
void registerEpisode(ClipRegistry& registry);

}  // namespace mirabont::ep5
