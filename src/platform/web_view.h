#pragma once

#include <functional>
#include <string>

#include "platform/geometry.h"

namespace mirabont {

/// A web page shown in front of the game.
class WebView {
 public:
  struct Events {
    std::function<void(const std::string& title)> loaded;
    std::function<void()> failed;
    std::function<void(bool focused)> focus_changed;
    /// The view is about to go to another address. Answer false to keep it where it is.
    std::function<bool(const std::string& url)> location_changing;
  };

  virtual ~WebView() = default;

  virtual bool supported() const = 0;
  virtual void setEvents(Events events) = 0;
  /// The page on show stays until the new one has loaded.
  virtual void load(const std::string& url) = 0;
  /// In stage units. An empty one hides the page.
  virtual void setViewport(const Rect& viewport) = 0;
  virtual void setAttached(bool attached) = 0;
};

}  // namespace mirabont
