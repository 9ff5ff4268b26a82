#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep2 {

/// Drumasque, the wine restaurant.
void registerEpisode(ClipRegistry& registry);

}  // namespace mirabont::ep2
