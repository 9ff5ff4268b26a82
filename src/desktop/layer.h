#pragma once

#include "desktop/renderer.h"
#include "platform/stage.h"

namespace mirabont {

/// One sheet of the screen: the game, or something above it, such as an advert or a web page.
/// Everything is in the pixels of the device's screen.
class Layer {
 public:
  virtual ~Layer() = default;

  /// The window's pixels to one of the screen, before each frame is drawn: a layer that paints
  /// itself paints at that.
  virtual void setWindowScale(double) {}
  /// Called kFrameRate times a second, in the background too.
  virtual void tick() = 0;
  /// Whether draws() may have changed since the last call.
  virtual bool takeChanged() = 0;
  virtual DrawList draws() const = 0;

  /// The pointer goes to the frontmost layer that takes it, and stays there while it is down.
  virtual bool takesInputAt(Point at) const = 0;
  virtual void pointerDown(Point at) = 0;
  virtual void pointerMove(Point at) = 0;
  virtual void pointerUp(Point at) = 0;
  virtual void pointerCancel() = 0;
  virtual bool showsHandCursor() const = 0;
};

/// A display tree as a layer. It takes input on its hit areas.
class StageLayer : public Layer {
 public:
  explicit StageLayer(Stage& stage) : stage_(stage) {}

  /// Until this is called, a stage unit is a pixel of the screen.
  void place(const Matrix& stage_to_screen) { to_screen_ = stage_to_screen; }

  void tick() override { stage_.tick(); }
  bool takeChanged() override { return stage_.takeChanged(); }
  DrawList draws() const override { return transformed(stage_.draws(), to_screen_); }

  bool takesInputAt(Point at) const override { return stage_.targetAt(toStage(at)) != nullptr; }
  void pointerDown(Point at) override { stage_.pointerDown(toStage(at)); }
  void pointerMove(Point at) override { stage_.pointerMove(toStage(at)); }
  void pointerUp(Point at) override { stage_.pointerUp(toStage(at)); }
  void pointerCancel() override { stage_.pointerCancel(); }
  bool showsHandCursor() const override { return stage_.showsHandCursor(); }

 private:
  Point toStage(Point at) const { return to_screen_.inverted().map(at); }

  Stage& stage_;
  Matrix to_screen_;
};

}  // namespace mirabont
