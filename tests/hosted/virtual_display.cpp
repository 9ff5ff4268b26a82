/*
 * Runs Xvfb as a child process and holds one Xlib connection to it, through which pixels and the
 * cursor are read. Pointer and window commands go through a short-lived xdotool process instead.
 * The server must have printed its display number before the name and the connection can be made.
 */
#include "hosted/virtual_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <stdexcept>

namespace mirabont {

struct VirtualDisplay::Connection {
  explicit Connection(const std::string& name) : display(XOpenDisplay(name.c_str())) {
    if (!display) throw std::runtime_error("cannot open display " + name);
    // Taken while no game window is open yet, as the cursor that cursorChanged() compares with.
    desktop_cursor = cursor();
  }
  ~Connection() { XCloseDisplay(display); }

  unsigned long cursor() const {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    const unsigned long serial = image ? image->cursor_serial : 0;
    XFree(image);
    return serial;
  }

  Display* display;
  unsigned long desktop_cursor = 0;
};

VirtualDisplay::VirtualDisplay()
    : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1200x1200x24", "-nolisten", "tcp"}, {}) {
  // The server prints the number that it found free, once it is ready.
  const auto ready = [this] { return server_.output().ends_with('\n'); };
  // A server that dies ends the wait early, and the second look at ready() tells that apart from
  // success.
  if (!eventually([&] { return ready() || !server_.running(); }) || !ready()) {
    throw std::runtime_error("Xvfb did not start: " + server_.errors());
  }
  // Output of "99" and a newline gives ":99", since stoi stops at the newline.
  name_ = ":" + std::to_string(std::stoi(server_.output()));
  connection_ = std::make_unique<Connection>(name_);
}

VirtualDisplay::~VirtualDisplay() = default;

bool VirtualDisplay::xdotool(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), "xdotool");
  // A process that did not exit by itself gives an empty optional, which does not equal 0.
  return Process(std::move(arguments), {variable()}).wait() == 0;
}

bool VirtualDisplay::onGameWindow(std::vector<std::string> command) const {
  // The xdotool words that follow the search act on the window it finds; the anchors demand the
  // whole title.
  command.insert(command.begin(), {"search", "--onlyvisible", "--name", "^Mirabont$"});
  return xdotool(std::move(command));
}

bool VirtualDisplay::shows(const Image& picture, const Rect& area) const {
  Display* display = connection_->display;
  // The area must lie within the root window, or X refuses the request.
  XImage* shot = XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width,
                           area.height, AllPlanes, ZPixmap);
  bool same = true;
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      // Only the low 24 bits count, so 0xff102030 and 0x00102030 agree.
      same &= ((XGetPixel(shot, x, y) ^ *picture.pixel(area.x + x, area.y + y)) & 0xffffff) == 0;
    }
  }
  XDestroyImage(shot);
  return same;
}

bool VirtualDisplay::cursorChanged() const {
  return connection_->cursor() != connection_->desktop_cursor;
}

}  // namespace mirabont
