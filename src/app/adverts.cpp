/*
 * Decides when the banner, the interstitial and the rewarded video are requested, placed and
 * shown. AppRoot calls start() first, which reads the stored consent, and later startAdvSet(),
 * which either asks for consent or makes the first requests. A new consent choice comes back
 * through consentChanged(). The two full-screen kinds go round a loop of load, show, close and
 * load again, and the header is told before the advert opens and after it closes. `hint_mc` may be
 * null, so it is checked before it is called.
 */
#include "app/adverts.h"

#include "app/app_root.h"
#include "app/screen_layout.h"

namespace mirabont {
namespace {

constexpr std::int64_t admob_interstitial_pass_time = 90'000;
constexpr int kBannerRetryFrames = 10 * kFrameRate;
constexpr double kTallContentEnd = kTallHeaderHeight + kContentHeight;
constexpr double kBannerMargin = 12;

}  // namespace

// The order of declaration matters: `platform_` stands before `consent_` here, and AppRoot
// declares its platform and saver before its adverts, so what is passed on already exists.
Adverts::Adverts(AppRoot& root)
    : root_(root),
      platform_(root.platform()),
      consent_(platform_, root, root.saver(), [this](bool first) { consentChanged(first); }) {}

void Adverts::start() {
  const auto support = platform_.adverts.support();
  // If this fails, so will the requests, and each of those has its own way of going on.
  if (support.adverts && support.admob) platform_.adverts.initialise(platform_.settings.ACCOUNT_ID);
  // Has to run before the first request, since request() goes by the choice read here; while that
  // is still 0, adverts count as personalised.
  consent_.setConsentSetting();
}

void Adverts::startAdvSet() {
  // While a first choice is due in the EEA, nothing is requested here; consentChanged() does it
  // once there is an answer.
  if (consent_.isUserStatusEEAFirst()) return consent_.askForConsentCheck();
  admobBannerViewCheck();
  admobVideoRewardedLoading();
}

void Adverts::consentChanged(bool first) {
  admobBannerViewCheck();
  if (checkerAdmobInterstitialReady()) admobInterstitialLoading();
  // On a first choice startAdvSet() has returned without asking for a video, so one is requested
  // now. Later, only a video that is already loaded leads to a new request.
  if (first || checkerAdmobVideoRewardedReady()) admobVideoRewardedLoading();
}

void Adverts::makeBanner(BannerSize size) {
  AdmobBanner.reset();
  AdmobBanner =
      platform_.adverts.makeBanner(platform_.settings.admob_banner_code, size,
                                   {.failed = [this] { admobBannerOnFailedReceiveSet(); }});
}

double Adverts::bannerRoom() const {
  const auto [width, height] = platform_.device.screenSize();
  // The tall layout scales with the width and starts at the top, so the room is whatever height is
  // left below the content.
  if (root_.checkerVerticalLongDisplay())
    return height - kTallContentEnd * width / kDesignSize.width;
  return kBannerRoom * std::min(height / kDesignSize.height, width / kDesignSize.width);
}

/// On a tall screen the banner follows the game closely, where there is room for a margin.
std::optional<double> Adverts::bannerTop() const {
  const double scale = platform_.device.screenSize().width / kDesignSize.width;
  // The margin is rounded up to whole pixels: at a scale of 1.3 it is 15.6, so a banner 100 high
  // needs a room of 116.
  const bool roomy = AdmobBanner->height() + std::ceil(kBannerMargin * scale) <= bannerRoom();
  if (!root_.checkerVerticalLongDisplay() || !roomy) return std::nullopt;
  return std::round((kTallContentEnd + kBannerMargin) * scale);
}

void Adverts::admobBannerViewCheck() {
  if (!platform_.adverts.support().adverts) return;
  if (!AdmobBanner) makeBanner(BannerSize::Adaptive);
  const auto fits = [this] { return AdmobBanner->height() <= bannerRoom(); };

  // The banner is measured after each attempt, from Adaptive through Smart to Standard, and
  // dropped if none fits. `top` belongs to the banner held at this point; a replacement made below
  // is placed without one.
  const auto top = fits() ? bannerTop() : std::nullopt;
  if (!fits()) makeBanner(BannerSize::Smart);
  if (!fits()) makeBanner(BannerSize::Standard);
  if (!fits()) return AdmobBanner.reset();
  AdmobBanner->place(top);
  request(*AdmobBanner);
  AdmobBanner->show();
}

void Adverts::admobBannerOnFailedReceiveSet() {
  // A further failure during the wait starts the count again from zero.
  admob_error_cnt = 0;
  root_.onEveryFrame([this] {
    if (++admob_error_cnt <= kBannerRetryFrames) return;
    root_.onEveryFrame({});
    admobBannerViewCheck();
  });
}

void Adverts::admobInterstitialLoading() {
  const auto support = platform_.adverts.support();
  if (!support.adverts || !support.interstitials) return;
  if (!AdmobInterstitial) {
    AdmobInterstitial =
        platform_.adverts.makeInterstitial(platform_.settings.admob_interstitial_code,
                                           {.loaded = [this] { admob_interstitial_error = false; },
                                            .failed = [this] { admob_interstitial_error = true; },
                                            .closed = [this] { admobInterstitialDismissed(); }});
  }
  // Outside the EEA an advert that is ready is kept. In the EEA it is requested again, so that the
  // request carries the present choice.
  if (checkerAdmobInterstitialReady() && !consent_.isUserStatusEEA()) return;
  admob_interstitial_error = false;
  request(*AdmobInterstitial);
}

int Adverts::checkerAdmobInterstitialLimitTime() const {
  // A clock that has been set back must not lengthen the wait beyond what its display can show.
  const auto passed = std::clamp<std::int64_t>(platform_.device.now() - admob_interstitial_date, 0,
                                               admob_interstitial_pass_time);
  // Rounds up, so that 0 means the whole wait is over: with 1 ms left this gives 1000 / 1000 = 1,
  // with none left 999 / 1000 = 0, and straight after a showing 90.
  return static_cast<int>((admob_interstitial_pass_time - passed + 999) / 1000);
}

bool Adverts::checkerAdmobInterstitialReady() const {
  return AdmobInterstitial && AdmobInterstitial->isLoaded() &&
         checkerAdmobInterstitialLimitTime() == 0;
}

void Adverts::admobInterstitialViewCheck() {
  if (!checkerAdmobInterstitialReady()) return;
  root_.header().admobFullScreenAdOpened();
  // The wait runs from the opening of the advert, not from its closing.
  admob_interstitial_date = platform_.device.now();
  AdmobInterstitial->show();
}

void Adverts::admobInterstitialDismissed() {
  if (hint_mc) hint_mc->fullAdCloseCheck();
  root_.header().admobFullScreenAdClosed();
  admobInterstitialLoading();
}

void Adverts::admobVideoRewardedLoading() {
  const auto support = platform_.adverts.support();
  if (!support.adverts || !support.rewarded_videos) return;
  if (!AdmobRewardedVideo) {
    // Makes the callback for either outcome of a request; both end the loading, and only the error
    // flag differs.
    const auto finished = [this](bool error) {
      return [this, error] {
        admob_video_reward_loading = false;
        admob_video_reward_error = error;
      };
    };
    AdmobRewardedVideo =
        platform_.adverts.makeRewardedVideo(platform_.settings.admob_video_reward_code,
                                            {.loaded = finished(false),
                                             .failed = finished(true),
                                             .rewarded =
                                                 [this] {
                                                   if (hint_mc) hint_mc->videoRewardedCheck();
                                                 },
                                             .closed = [this] { admobOnRewardedVideoClosed(); }});
  }
  // A request still under way counts as provided, which keeps repeated calls from piling up
  // requests outside the EEA.
  const bool provided = admob_video_reward_loading || checkerAdmobVideoRewardedReady();
  if (provided && !consent_.isUserStatusEEA()) return;
  admob_video_reward_loading = true;
  admob_video_reward_error = false;
  request(*AdmobRewardedVideo);
}

bool Adverts::checkerAdmobVideoRewardedReady() const {
  return AdmobRewardedVideo && AdmobRewardedVideo->isLoaded();
}

void Adverts::admobVideoRewardedViewCheck() {
  if (!checkerAdmobVideoRewardedReady()) return;
  root_.header().admobFullScreenAdOpened();
  AdmobRewardedVideo->show();
}

void Adverts::admobOnRewardedVideoClosed() {
  root_.header().admobFullScreenAdClosed();
  admobVideoRewardedLoading();
  // The listener hears of the closing last, after the header is back and the next video has been
  // seen to.
  if (hint_mc) hint_mc->videoCloseCheck();
}

}  // namespace mirabont
