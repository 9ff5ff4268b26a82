#pragma once

#include "platform/advert_service.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/web_view.h"

namespace mirabont {

/// Everything outside the display tree that the game can reach. A port supplies one of these.
/// Its services call back only between frames, on the game thread, inside Stage::deliver().
struct Platform {
  const Settings& settings;
  Device& device;
  Audio& audio;
  Store& store;
  AdvertService& adverts;
  Http& http;
  WebView& web_view;
};

}  // namespace mirabont
