#include <gmock/gmock.h>

#include "app/app_root.h"
#include "platform/local_adverts.h"
#include "support/test_game.h"

namespace mirabont {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AdvertRules : public testing::Test, public TestGame {
 protected:
  Adverts& rules() { return player().find<AppRoot>()->adverts(); }
  void answerForm(std::optional<std::string> status) {
    // The callback is taken out of adverts.form before it runs, so a form found there afterwards
    // is a new one.
    deliver([&] { std::exchange(adverts.form, {})(status); });
  }
};

TEST_F(AdvertRules, TheBannerTakesTheLargestSizeThatFits) {
  // The sizes are tried in the order adaptive, smart, standard. At 1080 x 1920 a height of 180
  // fits and 181 does not, so in the fifth row only the standard size is left; at 600 x 800
  // nothing of height 82 fits and no banner is made. A row without a top expects the banner to
  // have none either.
  const struct {
    Size screen;
    double adaptive, smart, standard;
    const char* size;
    std::optional<double> top;
  } cases[] = {{{1080, 2400}, 150, 1, 1, "adaptive", 1926}, {{1080, 2400}, 480, 1, 1, "adaptive"},
               {{1080, 2400}, 493, 100, 1, "smart"},        {{1080, 1920}, 180, 1, 1, "adaptive"},
               {{1080, 1920}, 181, 181, 180, "standard"},   {{600, 800}, 82, 82, 82, nullptr}};
  for (const auto& c : cases) {
    device.screen = c.screen;
    adverts.banner_heights = {
        {"adaptive", c.adaptive}, {"smart", c.smart}, {"standard", c.standard}};
    startAtHome();
    ASSERT_EQ(adverts.banner != nullptr, c.size != nullptr);
    if (!c.size) continue;
    EXPECT_EQ(adverts.banner->name, c.size);
    EXPECT_EQ(adverts.banner->top, c.top);
    EXPECT_TRUE(adverts.banner->showing);
  }
}

TEST_F(AdvertRules, AFailedBannerIsRetriedAfterTenSeconds) {
  startAtHome();
  // Empties the list of requests, so that the checks below see only what the failure brings.
  adverts.takeRequests();
  deliver(adverts.banner->events.failed);
  player().wait(240);
  EXPECT_THAT(adverts.takeRequests(), IsEmpty());
  player().wait(500);
  EXPECT_THAT(adverts.takeRequests(), ElementsAre("adaptive"));
}

TEST_F(AdvertRules, TheHomeScreenAnnouncesAnInterstitialAtMostEveryNinetySeconds) {
  const auto visitAnEpisode = [this] {
    openEpisode(1);
    player().tap("home_btn");
    player().waitUntil([this] { return player().sees("menu_1_mc"); });
    player().wait(72);
  };
  startAtHome();
  visitAnEpisode();
  closeAdvert();
  // The time left is rounded up to whole seconds: 30,000 ms leave 60, and 89,001 ms leave 0.999,
  // given as 1. The visit at that moment must show nothing; 999 ms more make exactly 90,000, and
  // the next visit shows the advert.
  for (const auto& [passed, left] : {std::pair{30'000, 60}, {59'001, 1}}) {
    device.clock_ms += passed;
    EXPECT_EQ(rules().checkerAdmobInterstitialLimitTime(), left);
  }
  visitAnEpisode();
  EXPECT_FALSE(adverts.interstitial->showing);
  device.clock_ms += 999;
  visitAnEpisode();
  EXPECT_TRUE(adverts.interstitial->showing);
}

TEST_F(AdvertRules, InTheEeaNothingIsRequestedBeforeConsentAndAllFollowsTheChoice) {
  adverts.in_eea = true;
  startAtHome();
  // A form that ends without an answer is not consent, so still nothing is requested.
  answerForm(std::nullopt);
  EXPECT_THAT(adverts.takeRequests(), IsEmpty());

  player().tap("open_btn");
  player().tap("consent_btn");
  // A status that is not known counts as non-personalized. Giving that same answer again below
  // changes nothing and so loads nothing anew.
  answerForm("anything else");
  EXPECT_THAT(adverts.takeRequests(),
              ElementsAre("adaptive non-personalized", "video non-personalized"));
  player().tap("consent_btn");
  answerForm("non_personalized");
  EXPECT_THAT(adverts.takeRequests(), IsEmpty());

  startAtHome();
  EXPECT_FALSE(adverts.form);
  EXPECT_EQ(adverts.takeRequests().size(), 2u);
  player().tap("open_btn");
  player().tap("consent_btn");
  answerForm("personalized");
  EXPECT_THAT(adverts.takeRequests(), ElementsAre("adaptive", "video"));
}

TEST_F(AdvertRules, ALateOrFailedLookupBringsNoForm) {
  adverts.in_eea = std::nullopt;
  start();
  // A copy of the pending callback is kept to be called after the home screen is up, when its
  // answer must no longer open a form.
  const auto late_answer = adverts.lookup;
  player().waitFor("open_btn");
  player().tap("open_btn");
  EXPECT_FALSE(player().sees("consent_btn"));
  deliver([&] { late_answer(true); });
  EXPECT_FALSE(adverts.form);
}

TEST(LocalAdvertService, UnlocksAHintOnlyForAVideoWatchedToItsEnd) {
  TestGame outside;
  outside.settings.region = "eea";
  LocalAdverts local(builtPack().library(), outside.settings, outside.device, outside.store,
                     [](const ContractError& error) { ADD_FAILURE() << error.what(); });
  Player viewer(local.stage());
  const Platform platform{outside.settings, outside.device,  outside.audio, outside.store, local,
                          outside.http,     outside.web_view};
  TestGame game;
  // The adverts advance only as the game polls them, so waiting in the game also moves the
  // adverts' stage on.
  game.poll = [&] { local.poll(); };
  game.start(platform);
  const auto tap = [&](const char* target) {
    game.player().waitFor(target);
    game.player().tap(target);
  };

  game.player().waitUntil([&] { return viewer.canTap("non_personalized_btn"); });
  viewer.tap("privacy_btn");
  viewer.tap("non_personalized_btn");
  for (const char* target :
       {"menu_1_mc/room_btn", "new_btn", "start_btn", "hint_open_btn", "watch_btn"})
    tap(target);
  EXPECT_EQ(outside.device.opened_urls.size(), 1u);
  EXPECT_EQ(outside.store.disk.globals.get<int>("consent_personalized"), 2);

  // Closing the first video early earns nothing: the hint count is still 0 when it is checked
  // during the second video.
  viewer.wait(100);
  viewer.tap("close_btn");
  // Once shown, a video takes thirty seconds to load again, as it might on a network.
  tap("watch_btn");
  // At 29,000 ms the second video is still loading; 1,000 ms more complete the thirty seconds.
  outside.device.clock_ms += 29'000;
  game.player().wait(2 * kFrameRate);
  EXPECT_EQ(game.player().clip("window_mc/alert_mc").label(), "loading");
  EXPECT_FALSE(viewer.sees("done_btn"));
  outside.device.clock_ms += 1'000;
  game.player().wait(2 * kFrameRate);
  EXPECT_EQ(game.body().wrapper().hint_view_number(), 0);
  viewer.waitFor("done_btn");
  viewer.wait();
  viewer.tap("done_btn");
  game.player().waitFor("window_mc/hint_mc/close_btn");
  EXPECT_EQ(game.body().wrapper().hint_view_number(), 1);
}

}  // namespace
}  // namespace mirabont
