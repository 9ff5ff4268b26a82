/*
 * Keeps the real program and a headless twin in step. The player finds its targets on the twin;
 * press() waits until the window shows the twin's picture, clicks there with the real pointer, and
 * then gives the twin the same press. awaitPicture() draws the twin's stage with a Renderer of its
 * own and compares that with the display.
 */
#include "hosted/shipped_game.h"

#include "desktop/renderer.h"
#include "platform/file_store.h"
#include "platform/store_json.h"

namespace mirabont {
namespace {

constexpr Size kScreen{540, 960};
/// The part of the stage that the game alone paints, on every screen.
constexpr Rect kContent{0, 0, 720, 1062};

// For command arguments: 540.0 becomes "540", where to_string on the double would give
// "540.000000". Any fraction is dropped.
std::string text(double number) { return std::to_string(static_cast<int>(number)); }

void require(bool holds, const std::string& otherwise) {
  if (!holds) throw PlayError(otherwise);
}

}  // namespace

ShippedGame::ShippedGame() : window_(kScreen) {
  // The twin needs the program's screen size and lack of adverts before it starts, or their
  // pictures would differ.
  twin_.device.screen = kScreen;
  twin_.adverts.supported = {};
  twin_.start();
  // Controls is a private base, so the cast must be made here; emplace could not convert the
  // pointer.
  player_.emplace(twin_.stage(), static_cast<Controls*>(this));

  process_.emplace(
      std::vector<std::string>{GAME_PROGRAM, "--size",
                               text(kScreen.width) + "x" + text(kScreen.height), "--data-dir",
                               folder_.path(), "--config",
                               writeFile(folder_ / "settings.json", R"({"adverts": "off"})")},
      std::vector<std::string>{display_.variable(), "SDL_AUDIODRIVER=dummy",
                               "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
  const bool opened = eventually([this] {
    return display_.onGameWindow({"windowmove", "0", "0"});
  });
  require(opened, "no window opens: " + process_->errors());
}

void ShippedGame::resize(Size window) {
  window_ = window;
  require(display_.onGameWindow({"windowsize", text(window.width), text(window.height)}),
          "cannot resize");
}

void ShippedGame::awaitPicture() {
  twin_.player().wait(2 * kFrameRate);
  const Matrix to_window = stageToWindow();
  Renderer expected(builtPack(), 0);
  expected.configure(window_, to_window.a);
  // Whole pixels, cut to the frame, so that no pixel outside the expected picture is read.
  const Rect area = snapped(to_window.map(kContent)).intersected(expected.frame().bounds());
  // Whatever still moves is a loop, so the twin is played on until the two meet.
  require(eventually([&] {
            twin_.player().wait();
            expected.render(transformed(twin_.stage().draws(), to_window));
            return display_.shows(expected.frame(), area);
          }),
          "the window does not show what it should");
}

std::string ShippedGame::stored() const { return readFile(FileStore::fileIn(folder_.path())); }

std::string ShippedGame::expectedStore() const { return *encodeStore(twin_.store.disk); }

void ShippedGame::press(Point at) {
  awaitPicture();
  const Point pixel = stageToWindow().map(at);
  twin_.stage().pointerMove(at);
  require(display_.xdotool({"mousemove", text(pixel.x), text(pixel.y)}), "cannot move the pointer");
  // The twin's pointer has moved first, so it can tell which cursor the window must show.
  const bool hand = twin_.stage().showsHandCursor();
  require(eventually([&] { return display_.cursorChanged() == hand; }), "the cursor is wrong");
  require(display_.xdotool({"click", "1"}), "cannot click");
  // The real click above holds both press and release; the twin gets its release separately,
  // through release().
  twin_.stage().pointerDown(at);
}

Matrix ShippedGame::stageToWindow() const {
  // Read from right to left: the stage is fitted to the starting screen, and that screen is
  // centred in the present window.
  return fitToScreen(kScreen, window_, Alignment::Centre) *
         fitToScreen(twin_.device.design, kScreen, twin_.device.alignment);
}

}  // namespace mirabont
