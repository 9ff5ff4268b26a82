#pragma once

#include "platform/clip_registry.h"

namespace mirabont::ep4 {

/// Quillaby, the nail studio.
void registerEpisode(ClipRegistry& registry);

}  // namespace mirabont::ep4
