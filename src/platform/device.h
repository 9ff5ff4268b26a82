#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"

namespace mirabont {

/// Where the design goes on a screen that is taller than it.
enum class Alignment { Centre, Top, Bottom };

/// From stage units to device pixels: the whole design, as large as fits with its shape kept.
inline Matrix fitToScreen(Size design, Size screen, Alignment alignment) {
  const double scale = std::min(screen.width / design.width, screen.height / design.height);
  const double spare = screen.height - design.height * scale;
  const double top = alignment == Alignment::Top      ? 0
                     : alignment == Alignment::Bottom ? spare
                                                      : spare / 2;
  return {scale, 0, 0, scale, (screen.width - design.width * scale) / 2, top};
}

/// The machine that the game runs on: its screen, clock, language, lifecycle and browser.
class Device {
 public:
  virtual ~Device() = default;

  /// The full screen in device pixels. It stays the same for the whole run.
  virtual Size screenSize() const = 0;
  /// Places the stage by fitToScreen(). Art outside the design shows wherever the screen has room.
  virtual void setLayout(Size design, Alignment alignment) = 0;

  /// Wall-clock milliseconds since 1970.
  virtual std::int64_t now() const = 0;
  /// A code such as "ja" or "en-US".
  virtual std::string systemLanguage() const = 0;

  /// The handler hears of going to the background (false) and of coming back (true).
  virtual void onActiveChanged(std::function<void(bool active)> handler) = 0;
  virtual void openInBrowser(const std::string& url) = 0;
  virtual void quit() = 0;
  /// The handler hears when the system asks the game to quit, as when its window is closed, and
  /// says whether the game stays. Without one, or when it fails, the game quits.
  virtual void onQuitAsked(std::function<bool()> stays) = 0;
};

}  // namespace mirabont
