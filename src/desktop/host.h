#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "desktop/desktop_device.h"
#include "desktop/layer.h"
#include "desktop/renderer.h"
#include "desktop/window.h"

namespace mirabont {

/// Plays a stage in a window: keeps time, routes input, and shows what changed.
/// run() is the whole loop; a test or a benchmark can take its steps one by one.
class Host {
 public:
  Host(const Pack& pack, Window& window, DesktopDevice& device, Stage& stage);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// Puts a layer in front of the game and of the layers added before. It must outlive the host.
  void addLayer(Layer& layer) { layers_.push_back(&layer); }
  /// Has `poll` called before each frame, in the background too, inside Stage::deliver().
  void addService(std::function<void()> poll) { services_.push_back(std::move(poll)); }

  /// Returns when the window is closed or the game quits.
  void run();

  void handle(const SDL_Event& event);
  /// One frame of the services and of every layer.
  void tick();
  /// Brings the window up to date, and says whether that took any drawing.
  bool draw();

  /// From the game's stage units to the pixels of the window.
  Matrix stageToWindow() const { return screenToWindow() * device_.stageToScreen(); }
  Renderer& renderer() { return renderer_; }

 private:
  Matrix screenToWindow() const;
  DrawList windowDraws() const;
  void handleWindowEvent(const SDL_WindowEvent& event);
  void setActive(bool active);
  /// Moves the pointer to a point of the window, and returns the layer that it belongs to there.
  Layer& pointAt(int x, int y);
  /// Gives the layer at that point of the window a pointer event, inside Stage::deliver().
  void toLayer(int x, int y, void (Layer::*event)(Point));
  void cancelPointer();

  Window& window_;
  DesktopDevice& device_;
  Stage& stage_;
  Renderer renderer_;
  StageLayer game_;
  std::vector<Layer*> layers_{&game_};  ///< From back to front.
  std::vector<std::function<void()>> services_;
  bool exposed_ = true;

  Point pointer_;  ///< In screen pixels.
  Layer* pointed_at_ = nullptr;
  bool pressed_ = false;
};

}  // namespace mirabont
