#include "desktop/host.h"

#include <chrono>
#include <utility>

#include "platform/likely_pictures.h"

namespace mirabont {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFramePeriod = Clock::duration(std::chrono::seconds(1)) / kFrameRate;
constexpr std::uint32_t kBorderColour = 0xff17110f;

int millisecondsUntil(Clock::time_point time) {
  return std::max<int>(0,
                       std::chrono::ceil<std::chrono::milliseconds>(time - Clock::now()).count());
}

}  // namespace

Host::Host(const Pack& pack, Window& window, DesktopDevice& device, Stage& stage)
    : window_(window),
      device_(device),
      stage_(stage),
      renderer_(pack, kBorderColour),
      game_(stage) {}

void Host::run() {
  auto next_tick = Clock::now() + kFramePeriod;
  while (!device_.quitting()) {
    draw();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, millisecondsUntil(next_tick))) {
      do handle(event);
      while (SDL_PollEvent(&event));
    }
    if (const auto now = Clock::now(); now >= next_tick) {
      tick();
      // After a stall the game goes on from where it was, and does not race to catch up.
      next_tick = (now - next_tick < kFramePeriod ? next_tick : now) + kFramePeriod;
    }
  }
}

void Host::tick() {
  for (const auto& poll : services_) stage_.deliver(poll);
  for (Layer* layer : layers_) layer->tick();
}

Matrix Host::screenToWindow() const {
  return fitToScreen(device_.screenSize(), window_.pixelSize(), Alignment::Centre);
}

DrawList Host::windowDraws() const {
  const Rect screen{0, 0, device_.screenSize().width, device_.screenSize().height};
  DrawList all;
  for (const Layer* layer : layers_) {
    for (Draw& draw : layer->draws()) {
      draw.crop = draw.crop.value_or(screen).intersected(screen);
      all.push_back(std::move(draw));
    }
  }
  return transformed(std::move(all), screenToWindow());
}

bool Host::draw() {
  const bool exposed = std::exchange(exposed_, false);
  for (Layer* layer : layers_) layer->setWindowScale(screenToWindow().a);
  bool stale = exposed;
  for (Layer* layer : layers_) stale |= layer->takeChanged();
  if (!stale) return false;

  game_.place(device_.stageToScreen());
  renderer_.configure(window_.pixelSize(), stageToWindow().a);
  const Rect changed = renderer_.render(windowDraws());
  const bool presents = exposed || !changed.empty();
  if (presents) window_.present(renderer_.frame(), exposed ? renderer_.frame().bounds() : changed);

  // What lies under a resting pointer changes with the picture.
  window_.setHandCursor(pointed_at_ && pointed_at_->showsHandCursor());
  renderer_.pictures().prefetch(likelyPictures(stage_.root()));
  return presents;
}

void Host::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: stage_.deliver([this] { device_.askToQuit(); }); return;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); return;
    case SDL_APP_WILLENTERBACKGROUND: setActive(false); return;
    case SDL_APP_DIDENTERFOREGROUND: setActive(true); return;
    case SDL_MOUSEMOTION: toLayer(event.motion.x, event.motion.y, &Layer::pointerMove); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      toLayer(event.button.x, event.button.y, &Layer::pointerDown);
      pressed_ = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      toLayer(event.button.x, event.button.y, &Layer::pointerUp);
      pressed_ = false;
      // SDL passes the first finger on as a mouse. Once lifted, it hovers over nothing.
      if (event.button.which == SDL_TOUCH_MOUSEID) cancelPointer();
      break;
    default: return;
  }
  window_.setHandCursor(pointed_at_ && pointed_at_->showsHandCursor());
}

void Host::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: exposed_ = true; break;
    // The game is in the background only while it cannot be seen, as on a phone: a window in
    // front of it leaves it playing, and only ends a press.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: setActive(false); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED: setActive(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_LEAVE: cancelPointer(); break;
    default: break;
  }
}

void Host::setActive(bool active) {
  if (!active) cancelPointer();
  stage_.deliver([&] { device_.setActive(active); });
}

Layer& Host::pointAt(int x, int y) {
  game_.place(device_.stageToScreen());
  pointer_ = screenToWindow().inverted().map(window_.toPixels(x, y));
  if (pressed_ && pointed_at_) return *pointed_at_;

  Layer* front = &game_;
  for (Layer* layer : layers_) {
    if (layer != &game_ && layer->takesInputAt(pointer_)) front = layer;
  }
  if (front != pointed_at_) cancelPointer();
  pointed_at_ = front;
  return *front;
}

void Host::toLayer(int x, int y, void (Layer::*event)(Point)) {
  // Every layer's input is an event of the game's, as the game's own taps are: the web view's
  // handlers are the header's, and what they throw is reported like any other handler's.
  stage_.deliver([&] { (pointAt(x, y).*event)(pointer_); });
}

void Host::cancelPointer() {
  pressed_ = false;
  if (Layer* layer = std::exchange(pointed_at_, nullptr)) {
    stage_.deliver([layer] { layer->pointerCancel(); });
  }
}

}  // namespace mirabont
