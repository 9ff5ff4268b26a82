/*
 * Opens a resizable SDL window and shows frames painted in memory. open() sets SDL's hints, starts
 * the video subsystem through the video_ member, then makes the window and its renderer, giving up
 * at the first of these that fails. present() uploads the changed part of a frame to a streaming
 * texture, which the renderer stretches over the window.
 */
#include "desktop/window.h"

#include <fmt/core.h>

#include <utility>

namespace mirabont {
namespace {

constexpr char kTitle[] = "Mirabont";
constexpr int kLeastSide = 120;
/// How much of the desktop a window takes when it has to shrink: its title bar needs room too.
constexpr double kDesktopShare = 0.92;

void setHints() {
  // Left to itself, SDL falls back on a driver that shows nothing. SDL_VIDEODRIVER overrides this.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

// A 640 by 1300 screen on a usable 1920 by 1040 gives min(3, 0.8) = 0.8, times 0.92 = 0.736, so
// open() asks for 471 by 957. A screen that fits is never enlarged.
double scaleToFitDesktop(Size screen) {
  // The driver that runs without a display makes up a small desktop.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "dummy") return 1;
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return 1;
  const double room = std::min(desktop.w / screen.width, desktop.h / screen.height);
  return room >= 1 ? 1 : room * kDesktopShare;
}

// Builds its text at once, because destroying the half-made window calls SDL again and could
// change the error.
Failure cannot(std::string_view action) {
  return {fmt::format("cannot {}: {}", action, SDL_GetError())};
}

}  // namespace

Result<std::unique_ptr<Window>> Window::open(Size screen, Bitmap icon) {
  // Must come before the constructor, which starts SDL's video and so settles the driver.
  setHints();
  std::unique_ptr<Window> self(new Window);
  if (!self->video_.running()) return cannot("open a display");

  const double scale = scaleToFitDesktop(screen);
  self->window_.reset(
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::lround(screen.width * scale), std::lround(screen.height * scale),
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  SDL_Window* window = self->window_.get();
  if (!window) return cannot("open a window");
  self->renderer_.reset(SDL_CreateRenderer(window, -1, 0));
  if (!self->renderer_) return cannot("draw in the window");

  // The surface borrows the icon's pixels instead of copying them, so they must stay alive until
  // it is freed.
  const SdlPtr<SDL_Surface, SDL_FreeSurface> icon_surface(SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32));
  SDL_SetWindowIcon(window, icon_surface.get());
  SDL_SetWindowMinimumSize(window, kLeastSide, kLeastSide);
  SDL_ShowWindow(window);
  // The game takes no text, so no input method or on-screen keyboard should come up.
  SDL_StopTextInput();
  self->hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  return self;
}

Size Window::pixelSize() const {
  int width = 1, height = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  return {1.0 * width, 1.0 * height};
}

Point Window::toPixels(int x, int y) const {
  int width = 1, height = 1;
  SDL_GetWindowSize(window_.get(), &width, &height);
  const Size pixels = pixelSize();
  // Half a point is added to aim at the point's centre: with 400 points over 800 pixels, x = 10
  // becomes 21.
  return {(x + 0.5) * pixels.width / width, (y + 0.5) * pixels.height / height};
}

void Window::present(const Image& frame, const Rect& changed) {
  Rect stale = changed;
  if (texture_bounds_ != frame.bounds()) {
    // A new texture has undefined contents, so the whole frame must be uploaded, whatever
    // `changed` says.
    stale = texture_bounds_ = frame.bounds();
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, frame.width(), frame.height()));
  }
  if (!stale.empty()) {
    const SDL_Rect area{static_cast<int>(stale.x), static_cast<int>(stale.y),
                        static_cast<int>(stale.width), static_cast<int>(stale.height)};
    SDL_UpdateTexture(texture_.get(), &area, frame.pixel(area.x, area.y), frame.rowBytes());
  }
  // Drawn even when nothing is stale, as SDL does not promise to keep the back buffer after a
  // present.
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

void Window::setHandCursor(bool hand) {
  // Stores the new value and leaves if it equals the old one, so repeated calls do not reach SDL.
  if (std::exchange(shows_hand_, hand) == hand) return;
  SDL_SetCursor(hand ? hand_.get() : SDL_GetDefaultCursor());
}

}  // namespace mirabont
