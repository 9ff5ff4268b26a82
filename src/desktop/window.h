#pragma once

#include <memory>

#include "desktop/image.h"
#include "desktop/sdl.h"
#include "platform/result.h"

namespace mirabont {

/// The game's window, which shows frames painted in memory.
class Window {
 public:
  /// A window of the screen's size, or of its shape where that would not fit the desktop.
  static Result<std::unique_ptr<Window>> open(Size screen, Bitmap icon);

  /// On a high-density display there are more pixels than the points that events are given in.
  Size pixelSize() const;
  Point toPixels(int x, int y) const;

  /// Shows a frame of pixelSize(), of which only `changed` differs from the last one.
  void present(const Image& frame, const Rect& changed);
  void setHandCursor(bool hand);

 private:
  Window() = default;

  SdlSubsystem video_{SDL_INIT_VIDEO};
  SdlPtr<SDL_Window, SDL_DestroyWindow> window_;
  SdlPtr<SDL_Renderer, SDL_DestroyRenderer> renderer_;
  SdlPtr<SDL_Texture, SDL_DestroyTexture> texture_;
  Rect texture_bounds_;
  SdlPtr<SDL_Cursor, SDL_FreeCursor> hand_;
  bool shows_hand_ = false;
};

}  // namespace mirabont
