#pragma once

#include <memory>

#include "desktop/desktop_device.h"
#include "desktop/host.h"
#include "desktop/mixer_audio.h"
#include "desktop/options.h"
#include "desktop/window.h"
#include "platform/file_store.h"
#include "platform/local_adverts.h"
#include "platform/pack.h"
#include "platform/platform.h"
#include "web/embedded_web_view.h"

namespace mirabont {

/// The whole desktop platform, put together. It must outlive the game and the host that use it.
class Desktop {
 public:
  static Result<std::unique_ptr<Desktop>> open(const Options& options);

  const ArtLibrary& library() const { return pack_.library(); }
  const Platform& platform() const { return platform_; }
  /// A host that plays the stage in the window, with the platform's services and layers.
  std::unique_ptr<Host> host(Stage& stage);

 private:
  Desktop(const Options& options, Settings settings, Pack pack, std::unique_ptr<FileStore> store,
          std::unique_ptr<Window> window);

  Settings settings_;
  Pack pack_;
  std::unique_ptr<FileStore> store_;
  std::unique_ptr<Window> window_;
  DesktopDevice device_;
  MixerAudio audio_;
  LocalAdverts adverts_;
  StageLayer advert_layer_{adverts_.stage()};
  CurlHttp http_{settings_.server};
  EmbeddedWebView web_view_{http_, device_.stageToScreen()};
  Platform platform_{settings_, device_, audio_, *store_, adverts_, http_, web_view_};
};

}  // namespace mirabont
