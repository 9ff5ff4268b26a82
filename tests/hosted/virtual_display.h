#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/image.h"
#include "hosted/process.h"

namespace mirabont {

/// An X server of the test's own, on a free display number, with no window manager.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();

  const std::string& name() const { return name_; }
  /// The variable that sends a program's windows here.
  std::string variable() const { return "DISPLAY=" + name_; }

  /// Runs xdotool, and says whether it succeeded.
  [[nodiscard]] bool xdotool(std::vector<std::string> arguments) const;
  /// Runs an xdotool command on the game's window; false while there is none.
  [[nodiscard]] bool onGameWindow(std::vector<std::string> command) const;
  /// Whether the display and the picture, laid at its top left corner, agree all over `area`.
  bool shows(const Image& picture, const Rect& area) const;
  /// Whether the cursor is any other than the desktop's own.
  bool cursorChanged() const;

 private:
  struct Connection;

  Process server_;
  std::string name_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace mirabont
