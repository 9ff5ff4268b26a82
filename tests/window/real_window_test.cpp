#include <gmock/gmock.h>

#include "desktop/renderer.h"
#include "game/game.h"
#include "platform/file_store.h"
#include "platform/store_json.h"
#include "support/headless.h"
#include "virtual_display.h"

namespace mirabont {
namespace {

constexpr Size kScreen{540, 960};

std::string text(double number) { return std::to_string(static_cast<int>(number)); }

/// Drives the shipped program with real pointer events. A headless twin of the game is given the
/// same taps, and tells where each button is and what the window must show there.
class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    // With consent given, no form comes before the home screen.
    headless_.store.globals().set("consent_personalized", 1);
    writeFile(store_file_, *encodeStore({.globals = headless_.store.globals()}));
    headless_.device.screen = kScreen;
    twin_.emplace(pack_.library(), headless_.platform,
                  [](const ContractError& error) { ADD_FAILURE() << error.what(); });
    game_.emplace(
        std::vector<std::string>{GAME_PROGRAM, "--size",
                                 text(kScreen.width) + "x" + text(kScreen.height), "--data-dir",
                                 saves_.path()},
        std::vector<std::string>{display_.variable(), "SDL_AUDIODRIVER=dummy",
                                 "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
    ASSERT_TRUE(eventually([this] {
      return onWindow({"windowmove", "0", "0"});
    })) << game_->errors();
  }

  bool onWindow(const std::vector<std::string>& command) {
    std::vector<std::string> arguments{"search", "--onlyvisible", "--name", "^Mirabont$"};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return display_.xdotool(arguments);
  }

  void resize(Size size) {
    window_ = size;
    ASSERT_TRUE(onWindow({"windowsize", text(size.width), text(size.height)}));
  }

  /// Plays the twin on until the button has taken input for a second, so that all is at rest.
  std::optional<Rect> awaitInTwin(const std::string& button) {
    Stage& stage = twin_->stage();
    for (int frame = 0, frames_there = 0; frame < 60 * kFrameRate; ++frame, stage.tick()) {
      const auto areas = stage.hitAreas();
      const auto found = std::ranges::find_if(areas, [&](const HitArea& hit) {
        return hit.target->name() == button && stage.targetAt(hit.area.centre()) == hit.target;
      });
      if (found != areas.end() && ++frames_there == kFrameRate) return found->area;
    }
    return std::nullopt;
  }

  void click(const std::string& button) {
    const auto area = awaitInTwin(button);
    ASSERT_TRUE(area) << button << " never comes";
    const Matrix to_window =
        fitToScreen(kScreen, window_, Alignment::Centre) *
        fitToScreen(headless_.device.design, kScreen, headless_.device.alignment);
    Renderer expected(pack_, 0);
    expected.configure(window_, to_window.a);
    expected.render(transformed(twin_->stage().draws(), to_window));
    const Rect in_window = snapped(to_window.map(*area)).intersected(expected.frame().bounds());

    ASSERT_TRUE(eventually([&] { return display_.shows(expected.frame(), in_window); }))
        << button << " is not shown";
    const Point centre = in_window.centre();
    ASSERT_TRUE(display_.xdotool({"mousemove", text(centre.x), text(centre.y)}));
    ASSERT_TRUE(eventually([&] { return display_.cursorChanged(); })) << "no hand over " << button;
    ASSERT_TRUE(display_.xdotool({"click", "1"}));
    twin_->stage().pointerDown(area->centre());
    twin_->stage().pointerUp(area->centre());
  }

  bool eventuallyStored(const std::string& flag) {
    return eventually([&] {
      const auto stored = decodeStore(readFile(store_file_));
      return stored && stored->globals.get<bool>(flag);
    });
  }

  const Pack pack_ = *Pack::open(BAKED_DATA_DIR "/art.pack");
  Headless headless_;
  std::optional<Game> twin_;

  const TempFolder saves_;
  const std::filesystem::path store_file_ = FileStore::fileIn(saves_.path());
  VirtualDisplay display_;
  std::optional<Process> game_;
  Size window_ = kScreen;
};

TEST_F(RealWindow, ChangesItsSettingsAtTwoSizesAndExits) {
  ASSERT_NO_FATAL_FAILURE(click("open_btn"));
  ASSERT_NO_FATAL_FAILURE(click("music_btn"));
  ASSERT_TRUE(eventuallyStored("music_mute"));

  ASSERT_NO_FATAL_FAILURE(resize({900, 700}));
  ASSERT_NO_FATAL_FAILURE(click("sound_btn"));
  ASSERT_TRUE(eventuallyStored("sound_mute"));

  ASSERT_NO_FATAL_FAILURE(click("exit_btn"));
  EXPECT_EQ(game_->wait(), 0);
  EXPECT_EQ(game_->errors(), "");
}

}  // namespace
}  // namespace mirabont
