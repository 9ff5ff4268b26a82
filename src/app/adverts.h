#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/consent.h"

namespace mirabont {

class AppRoot;

/// Hears how the full-screen adverts that it asked for have ended.
class AdvertListener {
 public:
  virtual void fullAdCloseCheck() = 0;
  virtual void videoRewardedCheck() = 0;
  virtual void videoCloseCheck() = 0;

 protected:
  ~AdvertListener() = default;
};

/// The game's rules for its banner, its interstitials and its rewarded videos.
class Adverts {
 public:
  explicit Adverts(AppRoot& root);

  void start();
  /// Start-up has finished: asks for consent if that is due, else requests the first adverts.
  void startAdvSet();
  Consent& consent() { return consent_; }

  void admobInterstitialLoading();
  void admobInterstitialViewCheck();
  bool checkerAdmobInterstitialReady() const;
  /// Whole seconds until the next interstitial may show.
  int checkerAdmobInterstitialLimitTime() const;

  void admobVideoRewardedLoading();
  void admobVideoRewardedViewCheck();
  bool checkerAdmobVideoRewardedReady() const;

  AdvertListener* hint_mc = nullptr;
  /// The last request of that kind failed.
  bool admob_interstitial_error = false;
  bool admob_video_reward_error = false;

 private:
  void admobBannerViewCheck();
  void makeBanner(BannerSize size);
  double bannerRoom() const;
  std::optional<double> bannerTop() const;
  void admobBannerOnFailedReceiveSet();
  void admobInterstitialDismissed();
  void admobOnRewardedVideoClosed();
  void consentChanged(bool first);
  void request(Advert& advert) const { advert.load(!consent_.isNonPersonalizedAds()); }

  AppRoot& root_;
  const Platform& platform_;
  Consent consent_;
  std::unique_ptr<Banner> AdmobBanner;
  std::unique_ptr<Advert> AdmobInterstitial;
  std::unique_ptr<Advert> AdmobRewardedVideo;
  int admob_error_cnt = 0;
  std::int64_t admob_interstitial_date = 0;
  bool admob_video_reward_loading = false;
};

}  // namespace mirabont
