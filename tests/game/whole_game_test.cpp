/*
 * Plays the episodes one after another in one hosted game on a virtual X display, then gives its
 * store file to a fresh headless game, whose menu must show the clear marks.
 */
#include <gtest/gtest.h>

#include "app/main_content.h"
#include "hosted/hosted_game.h"
#include "hosted/virtual_display.h"
#include "platform/store_json.h"
#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

TEST(WholeGame, IsClearedInARealWindowAndKeepsEveryClearMark) {
  const VirtualDisplay display;
  // SDL reads these when its video and audio start, so they must be set before HostedGame opens a
  // window.
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);

  HostedGame game({540, 960});
  // The picture is compared from the display's top left corner, so the window has to sit exactly
  // there.
  ASSERT_TRUE(eventually([&] { return display.onGameWindow({"windowmove", "0", "0"}); }));
  for (int episode : episodeNumbers()) game.playThrough(episode);
  const Image& frame = game.host().renderer().frame();
  EXPECT_TRUE(eventually([&] { return display.shows(frame, frame.bounds()); }));

  TestGame next_run;
  next_run.store.disk = decodeStore(readFile(game.storeFile()))->data;
  next_run.store.reload();
  next_run.startAtHome();
  for (int episode = 1; episode <= MainContent::ROOMS_MAX; ++episode) {
    EXPECT_EQ(next_run.player().clip("menu_" + std::to_string(episode) + "_mc").label(), "clear");
  }
}

}  // namespace
}  // namespace mirabont
