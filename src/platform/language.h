#pragma once

#include <string>
#include <string_view>

#include "platform/clip.h"
#include "platform/device.h"
#include "platform/store.h"

namespace mirabont {

/// "ja" or "en": the stored choice, or else what the system speaks.
std::string displayLanguage(Store& store, const Device& device);

/// Sends every language clip at or below `clip` to the frame labelled with the code, or to frame 1
/// if it has none. A language clip is one whose name, up to its first "_", is "language".
void showLanguage(Clip& clip, std::string_view code);

}  // namespace mirabont
