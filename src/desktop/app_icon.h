#pragma once

#include "platform/bitmap.h"
#include "platform/pack.h"

namespace mirabont {

/// The art library's clip "AppIcon" as a picture for the window; blank if the library lacks it.
Bitmap renderAppIcon(const Pack& pack);

}  // namespace mirabont
