#include <gmock/gmock.h>

#include "app/app_root.h"
#include "support/test_game.h"

namespace mirabont {
namespace {

constexpr char kPage[] = "https://maker.example/app/mirabont/header_android.php";

class HeaderRules : public testing::Test, public TestGame {
 protected:
  HeaderRules() {
    settings.server = "https://maker.example";
    device.screen = {1080, 2400};
  }
  Header& header() { return player().find<AppRoot>()->header(); }
  void startHeader() {
    start();
    player().waitUntil([this] { return !web_view.urls.empty(); });
  }
};

TEST_F(HeaderRules, ReloadsOnItsPeriodAndAfterAFullScreenAdvert) {
  startHeader();
  EXPECT_EQ(web_view.urls[0], std::string(kPage) + "?c=1&v=long&la=en&EEA=0");
  player().wait(2880);
  EXPECT_EQ(web_view.urls.size(), 1u);
  // The reload comes on frame 2,881, once the period of 2,880 has passed in full.
  player().wait(1);
  EXPECT_EQ(web_view.urls.size(), 2u);

  deliver([this] { web_view.events.loaded("Mirabont - Quarven"); });
  EXPECT_EQ(web_view.viewport, (Rect{0, 0, 720, 210}));
  player().find<AppRoot>()->adverts().admobVideoRewardedViewCheck();
  // The advert stays up for longer than a period, yet by its end the count has risen by just one,
  // from two to three.
  player().wait(3000);
  EXPECT_FALSE(web_view.attached);
  closeAdvert();
  EXPECT_TRUE(web_view.attached);
  EXPECT_EQ(web_view.urls.size(), 3u);

  // With a period of 59 seconds, given in frames, no reload follows at all.
  header().header_rotation_time = 59 * kFrameRate;
  player().wait(3000);
  EXPECT_EQ(web_view.urls.size(), 3u);
}

TEST_F(HeaderRules, OnlyATappedWebLinkToElsewhereOpensTheBrowser) {
  startHeader();
  const struct {
    bool focused;
    std::string url;
    bool followed, opened;
  } cases[] = {{true, "https://other.example/", false, true},
               {false, "https://other.example/", true, false},
               {true, std::string(kPage) + "?c=9", true, false},
               {true, "file:///etc/passwd", false, false}};
  for (const auto& c : cases) {
    device.opened_urls.clear();
    // The focus has to be set first, since it decides how the next change of address is taken: a
    // focused page sends a foreign link to the browser, an unfocused one follows it in place. The
    // page's own address is followed even with another query, and a file address goes nowhere.
    web_view.events.focus_changed(c.focused);
    EXPECT_EQ(web_view.events.location_changing(c.url), c.followed) << c.url;
    EXPECT_EQ(!device.opened_urls.empty(), c.opened) << c.url;
  }
}

TEST_F(HeaderRules, NothingIsLoadedWithoutAServerAWebViewOrRoom) {
  for (const auto& deprive : std::vector<std::function<void(TestGame&)>>{
           [](TestGame& game) { game.settings.server.clear(); },
           [](TestGame& game) { game.web_view.is_supported = false; },
           [](TestGame& game) {
             game.device.screen = {600, 800};
           }}) {
    TestGame game;
    // The server is copied in so that each game lacks just the one thing taken from it by deprive.
    game.settings.server = settings.server;
    deprive(game);
    game.startAtHome();
    // Longer than the 2,880 frames of a period, so a late reload would be noticed too.
    game.player().wait(3000);
    EXPECT_THAT(game.web_view.urls, testing::IsEmpty());
    EXPECT_EQ(game.player().clip("view_mc").label(),
              game.player().sees("header_mc") ? "error" : "webview");
  }
}

}  // namespace
}  // namespace mirabont
