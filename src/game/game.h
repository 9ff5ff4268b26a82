#pragma once

#include "platform/platform.h"
#include "platform/stage.h"

namespace mirabont {

/// The whole game, running on a platform. The library and the platform must outlive it.
class Game {
 public:
  Game(const ArtLibrary& library, const Platform& platform, Stage::ErrorHandler on_error);

  Stage& stage() { return stage_; }

 private:
  ClipRegistry registry_;
  Stage stage_;
};

}  // namespace mirabont
