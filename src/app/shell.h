#pragma once

#include "platform/clip_registry.h"
#include "platform/platform.h"

namespace mirabont {

/// Registers the classes of everything around the play screens. The platform must outlive them.
void registerShell(ClipRegistry& registry, const Platform& platform);

}  // namespace mirabont
