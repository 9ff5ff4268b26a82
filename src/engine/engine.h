#pragma once

#include "platform/clip_registry.h"

namespace mirabont {

/// Registers the classes of the play screen that every episode shares.
void registerEngine(ClipRegistry& registry);

}  // namespace mirabont
