/*
 * Runs the game and its host inside the test process, and serves as the Controls of its own
 * player. Presses and releases become SDL mouse events handed straight to the host, and a frame
 * becomes one tick. Both pass through timed(), which draws at once and reports how long a new
 * picture took.
 */
#include "hosted/hosted_game.h"

#include <chrono>

#include "support/walkthrough.h"

namespace mirabont {
namespace {

std::unique_ptr<Desktop> openDesktop(Size screen, const TempFolder& folder) {
  auto opened = Desktop::open(
      {.screen = screen,
       .resources = BAKED_DATA_DIR,
       .store_folder = folder.path(),
       .settings_file = writeFile(folder / "settings.json", R"({"adverts": "off"})")});
  if (!opened) throw PlayError(opened.error());
  return std::move(*opened);
}

}  // namespace

HostedGame::HostedGame(Size screen)
    : desktop_(openDesktop(screen, folder_)),
      game_(desktop_->library(), desktop_->platform(),
            [](const ContractError& error) { throw PlayError(error.what()); }),
      host_(desktop_->host(game_.stage())),
      player_(game_.stage(), this) {
  host_->draw();
}

void HostedGame::playThrough(int episode) {
  Walkthrough(episode).play(player_);
  // The walkthrough may end on a view without a home button, so it is tapped only where it is
  // seen.
  if (player_.sees("home_btn")) {
    player_.waitFor("home_btn");
    player_.tap("home_btn");
  }
  player_.waitFor("menu_1_mc/room_btn");
}

void HostedGame::press(Point at) {
  // Called before the clock starts, so the caller's own work is not counted in the tap's time.
  before_tap();
  button(SDL_MOUSEBUTTONDOWN, at);
}

void HostedGame::release(Point at) { button(SDL_MOUSEBUTTONUP, at); }

void HostedGame::frame() {
  SDL_PumpEvents();
  // What the window system sent is thrown away, so a real pointer cannot disturb the play.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  timed(Cause::Frame, [this] { host_->tick(); });
}

void HostedGame::button(SDL_EventType type, Point at) {
  const Point pixel = host_->stageToWindow().map(at);
  const SDL_Event event{.button = {.type = type,
                                   .button = SDL_BUTTON_LEFT,
                                   .x = static_cast<int>(pixel.x),
                                   .y = static_cast<int>(pixel.y)}};
  timed(Cause::Tap, [&] { host_->handle(event); });
}

void HostedGame::timed(Cause cause, const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  // Without a new picture there is nothing to report.
  if (!host_->draw()) return;
  const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
  on_picture(cause, taken.count());
}

}  // namespace mirabont
