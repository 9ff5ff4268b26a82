#pragma once

#include "app/adverts.h"
#include "app/episode_wrapper.h"
#include "hints/hint_steps.h"
#include "platform/clip_registry.h"

namespace mirabont {

/// The hint button and its window. The hint unlocked last is free; each new one takes an advert.
class HintController : public Clip, private AdvertListener {
 public:
  /// The steps must outlive the clip.
  explicit HintController(const HintSteps& steps) : steps_(steps) {}

  int checkerHintNumberGet() const;
  int stepCount() const { return static_cast<int>(steps_.size()) + 1; }
  /// The count-down is over.
  void fullAdStartCheck();

 private:
  /// What differs between the two kinds of advert.
  struct Offer {
    FrameRef window;
    bool (Adverts::*ready)() const;
    bool Adverts::*error;
    void (HintController::*begin)();
    int loading_cnt = 0;
  };

  void start() override;
  void leave() override;
  void fullAdCloseCheck() override;
  void videoRewardedCheck() override;
  void videoCloseCheck() override;

  void hintOpenBtnClick();
  void fullAdWaitStartSet();
  void fullAdAleartStartSet();
  void fullAdCountDownCheck();
  void videoAleartStartSet();
  void videoStartCheck();
  void prompt(Offer& offer);
  void watchBtnClick(Offer& offer);
  void showUnlocked();
  void hintContentViewCheck(bool unlock_run);

  Clip& showAlert(const Offer& offer, const FrameRef& state);
  void finishWindow(Clip& content);
  Adverts& adverts() const;
  EpisodeWrapper& parent_mc() const { return ancestor<EpisodeWrapper>(); }

  const HintSteps& steps_;
  Offer full_ad_{1, &Adverts::checkerAdmobInterstitialReady, &Adverts::admob_interstitial_error,
                 &HintController::fullAdCountDownCheck};
  Offer video_{"video", &Adverts::checkerAdmobVideoRewardedReady,
               &Adverts::admob_video_reward_error, &HintController::videoStartCheck};
  int view_hint_number = 0;
  bool rewarded_flag = false;
};

/// The interstitial's alert, whose count-down starts the advert.
class CountDownAlert : public Clip {
  void start() override;
  void enterFrame(int frame) override;
};

/// Registers the hint window's own class; each episode registers its controller with its steps.
void registerHints(ClipRegistry& registry);

}  // namespace mirabont
