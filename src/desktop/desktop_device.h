#pragma once

#include "platform/device.h"

namespace mirabont {

/// The desktop as a device. Its screen is a fixed number of pixels, which the window shows scaled.
class DesktopDevice : public Device {
 public:
  explicit DesktopDevice(Size screen) : screen_(screen) {}

  Size screenSize() const override { return screen_; }
  void setLayout(Size design, Alignment alignment) override {
    stage_to_screen_ = fitToScreen(design, screen_, alignment);
  }
  std::int64_t now() const override;
  std::string systemLanguage() const override;
  void onActiveChanged(std::function<void(bool)> handler) override {
    on_active_changed_ = std::move(handler);
  }
  void openInBrowser(const std::string& url) override;
  void quit() override { quitting_ = true; }
  void onQuitAsked(std::function<bool()> stays) override { stays_ = std::move(stays); }
  /// The system asks the game to quit.
  void askToQuit() {
    quitting_ = true;  // Also if the handler throws.
    if (stays_ && stays_()) quitting_ = false;
  }

  const Matrix& stageToScreen() const { return stage_to_screen_; }
  bool quitting() const { return quitting_; }
  bool active() const { return active_; }
  /// Tells the handler, if this is news.
  void setActive(bool active);

 private:
  Size screen_;
  Matrix stage_to_screen_;
  std::function<void(bool)> on_active_changed_;
  std::function<bool()> stays_;
  bool active_ = true;
  bool quitting_ = false;
};

}  // namespace mirabont
