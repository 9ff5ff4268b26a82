#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep3 {

/// Varnholt, the day spa.
void registerEpisode(ClipRegistry& registry);

}  // namespace mirabont::ep3
