#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep6 {

/// Galdrien, the party room.
void registerEpisode(ClipRegistry& registry);

}  // namespace mirabont::ep6
