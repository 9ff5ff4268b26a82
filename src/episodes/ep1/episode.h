#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep1 {

/// Pellowick, the tea room.
void registerEpisode(ClipRegistry& registry);

}  // namespace mirabont::ep1
