#pragma once

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace mirabont {

/// Everything outside the display tree that the game can reach. A port supplies one of these.
/// Its services call back only between frames, on the game thread, inside Stage::deliver().
struct Platform {
  const Settings& settings;
  Device& device;
  Audio& audio;
  Store& store;
};

}  // namespace mirabont
