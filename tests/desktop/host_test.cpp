/*
 * Drives the desktop host with handmade SDL events and checks the pixels it draws and what reaches
 * the game. The fixture writes a small pack, opens a desktop on it without a real screen or sound,
 * and puts one stage into the host. Taps, roll-outs and reported errors all go into one text log,
 * so a single expectation checks both what happened and in which order. Layers are added by the
 * tests that need them.
 */
#include <gmock/gmock.h>

#include "desktop/desktop.h"
#include "picture_pack.h"

namespace mirabont {
namespace {

using namespace fixture;
using testing::ElementsAre;

constexpr std::uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff, kBorder = 0xff17110f;

/// A red 100 x 100 game at the foot of a 200 x 400 screen, and a blue sheet to put above it.
class HostTest : public testing::Test {
 protected:
  HostTest() {
    // SDL reads these variables when it starts, so they must be set before Desktop::open. The 1
    // replaces a value that the environment already has.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "none", 1);
    for (const auto& [name, colour, area] : {std::tuple{"Game", kRed, Rect{0, 0, 100, 100}},
                                             std::tuple{"Sheet", kBlue, Rect{0, 350, 200, 50}}}) {
      add(source_.art, {.elements = {picture(source_.addPlain(8, colour), area), hitArea(area)}},
          name);
    }
    add(source_.art, {}, "AdvertLayers");
    source_.write();
    // The pack has to be on disk by now, since the desktop takes its resources from that folder.
    desktop_ = std::move(*Desktop::open({.screen = {200, 400},
                                         .resources = source_.folder.path(),
                                         .store_folder = source_.folder / "saves"}));
    // The game is scaled by 2 to fill the width of 200, so at the bottom it covers y from 200 up
    // to 400.
    device().setLayout({100, 100}, Alignment::Bottom);
    open(game_, "Game");
    host_ = desktop_->host(game_);
  }

  Device& device() { return desktop_->platform().device; }
  void open(Stage& stage, const std::string& name) {
    Clip& root = stage.open(name);
    // The position is in the clip's own coordinates, not the window's, and is logged without its
    // fraction.
    root.onTap([this, name](Clip& clip) {
      const Point at = clip.pointerPosition();
      log_.push_back(name + " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    });
    root.listen(PointerEvent::RollOut, [this, name](Clip&) { log_.push_back("out of " + name); });
  }
  void button(Uint32 type, int x, int y, Uint32 which = 0) {
    host_->handle(
        {.button = {.type = type, .which = which, .button = SDL_BUTTON_LEFT, .x = x, .y = y}});
  }
  void click(int x, int y, Uint32 which = 0) {
    button(SDL_MOUSEBUTTONDOWN, x, y, which);
    button(SDL_MOUSEBUTTONUP, x, y, which);
  }
  void windowEvent(Uint8 what) {
    host_->handle({.window = {.type = SDL_WINDOWEVENT, .event = what}});
  }
  // Draws first, so that the pixel shows the present state and not the last frame.
  std::uint32_t at(int x, int y) {
    host_->draw();
    return *host_->renderer().frame().pixel(x, y);
  }

  // The order matters: the stages are built from the art and the registry above them, and the
  // host, declared after the stages and the layer, is destroyed before them.
  PicturePack source_;
  std::unique_ptr<Desktop> desktop_;
  ClipRegistry registry_;
  Stage game_{source_.art, registry_,
              [this](const ContractError& error) { log_.push_back(error.what()); }};
  Stage sheet_{source_.art, registry_, nullptr};
  StageLayer layer_{sheet_};
  std::unique_ptr<Host> host_;
  std::vector<std::string> log_;
};

TEST_F(HostTest, PictureAndPointerFollowTheLayoutAndDrawingWaitsForAChange) {
  EXPECT_EQ(at(100, 199), kBorder);
  EXPECT_EQ(at(100, 200), kRed);
  // Less the 200 rows above the game and halved, (20, 240) becomes (20 / 2, 40 / 2) = (10, 20).
  click(20, 240);
  EXPECT_THAT(log_, ElementsAre("Game 10,20"));

  host_->tick();
  // Nothing visible has changed since at() drew the last frame, so draw() has no work and says so.
  EXPECT_FALSE(host_->draw());
  game_.root().setAlpha(0.5);
  EXPECT_TRUE(host_->draw());
}

TEST_F(HostTest, ALayerIsDrawnAboveTheGameAndTakesInputFirst) {
  open(sheet_, "Sheet");
  host_->addLayer(layer_);
  EXPECT_EQ(at(100, 360), kBlue);
  // The layer gets window coordinates unscaled, while the game below gets (100 / 2, 100 / 2) =
  // (50, 50) for the next click.
  click(100, 360);
  click(100, 300);
  // A press that starts on the sheet and ends over the game is a tap for neither; it adds
  // roll-outs alone to the log.
  button(SDL_MOUSEBUTTONDOWN, 100, 360);
  button(SDL_MOUSEBUTTONUP, 100, 300);
  EXPECT_THAT(log_, ElementsAre("Sheet 100,360", "out of Sheet", "Game 50,50", "out of Game",
                                "out of Sheet"));
}

/// A sheet over the whole screen whose handlers throw, as a web page's may.
class ThrowingLayer : public Layer {
 public:
  void tick() override {}
  bool takeChanged() override { return false; }
  DrawList draws() const override { return {}; }
  bool takesInputAt(Point) const override { return true; }
  void pointerDown(Point) override { throw std::runtime_error("down"); }
  void pointerMove(Point) override {}
  void pointerUp(Point) override { throw std::runtime_error("up"); }
  void pointerCancel() override { throw std::runtime_error("cancel"); }
  bool showsHandCursor() const override { return false; }
};

TEST_F(HostTest, WhatALayersHandlerThrowsIsReportedAndTheGameGoesOn) {
  ThrowingLayer layer;
  host_->addLayer(layer);
  click(100, 300);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // The press, the release and the cancel that the lost focus causes each throw once. The log
  // receives them through the error handler of the game's stage.
  EXPECT_THAT(log_, ElementsAre(testing::HasSubstr("down"), testing::HasSubstr("up"),
                                testing::HasSubstr("cancel")));
}

TEST_F(HostTest, ClosingTheWindowQuitsUnlessTheGameStaysAndAlwaysWhenItFails) {
  // The callback answers whether the game stays. Both calls share one device, so the case that
  // must not quit comes first.
  const auto closed = [this](std::function<bool()> stays) {
    device().onQuitAsked(std::move(stays));
    host_->handle({.quit = {.type = SDL_QUIT}});
    return static_cast<DesktopDevice&>(device()).quitting();
  };
  EXPECT_FALSE(closed([] { return true; }));
  EXPECT_TRUE(closed([]() -> bool { throw std::runtime_error("no answer"); }));
}

TEST_F(HostTest, ALiftedFingerRollsOut) {
  // SDL marks mouse events made from touches with this id. A finger does not hover after it lifts,
  // so a roll-out follows the tap, whereas a mouse stays over the game.
  click(100, 300, SDL_TOUCH_MOUSEID);
  EXPECT_THAT(log_, ElementsAre("Game 50,50", "out of Game"));
}

TEST_F(HostTest, OnlyAWindowOutOfSightGoesToTheBackgroundAndFocusLostEndsAPress) {
  device().onActiveChanged([this](bool active) { log_.push_back(active ? "active" : "inactive"); });
  button(SDL_MOUSEBUTTONDOWN, 100, 300);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // The lost focus has already ended the press, so this release logs no tap, but it brings the
  // pointer back over the game. That is why a second roll-out follows the bar.
  button(SDL_MOUSEBUTTONUP, 100, 300);
  log_.push_back("|");
  // Minimized and hidden together give one "inactive", and restored and focus gained together one
  // "active". The last pair shows that a gained focus alone also brings a hidden window back.
  for (const auto what :
       {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
        SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_HIDDEN,
        SDL_WINDOWEVENT_FOCUS_GAINED}) {
    windowEvent(what);
  }
  EXPECT_THAT(log_, ElementsAre("out of Game", "|", "out of Game", "inactive", "active", "inactive",
                                "active"));
}

TEST_F(HostTest, RunsNoFasterThanTheFrameRateUntilTheGameQuits) {
  int frames = 0;
  game_.root().onEveryFrame([&] {
    if (++frames == kFrameRate / 4) device().quit();
  });
  const auto start = device().now();
  host_->run();
  // A quarter of a second's frames should take 250 ms, less one for rounding to whole
  // milliseconds. There is no upper bound, so a slow machine does not fail the test.
  EXPECT_GE(device().now() - start, 249);
}

}  // namespace
}  // namespace mirabont
