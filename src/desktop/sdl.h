#pragma once

#include <SDL.h>

#include <memory>

namespace mirabont {

template <auto release>
struct SdlRelease {
  void operator()(auto* object) const { release(object); }
};

/// Owns an SDL object, which `release` frees.
template <class T, auto release>
using SdlPtr = std::unique_ptr<T, SdlRelease<release>>;

/// Keeps one of SDL's subsystems running, if it could be started.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flag) : flag_(flag), running_(SDL_InitSubSystem(flag) == 0) {}
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  ~SdlSubsystem() {
    if (running_) SDL_QuitSubSystem(flag_);
  }

  bool running() const { return running_; }

 private:
  Uint32 flag_;
  bool running_;
};

}  // namespace mirabont
