#pragma once

#include "platform/clip_registry.h"

namespace mirabont {

/// Registers the exit door's classes, which several episodes share.
void registerPlaces(ClipRegistry& registry);

}  // namespace mirabont
