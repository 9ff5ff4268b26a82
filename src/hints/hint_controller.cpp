/*
 * Runs the hint window, from the press on the hint button to the hint on show. The press fixes the
 * hint number and chooses between the hint itself, a video offer and an interstitial offer. A
 * watch button waits for its advert to load and starts it, and the advert's callbacks then save
 * the number and show the hint. The number stays in view_hint_number all the while, so the
 * callbacks concern the hint that was asked for at the press.
 */
#include "hints/hint_controller.h"

#include "app/app_root.h"
#include "engine/play_body.h"

namespace mirabont {
namespace {

// The frame of the count on which CountDownAlert hands control back to fullAdStartCheck().
constexpr int kCountDownEnd = 87;
/// A load under way is looked at whenever this many frames have been exceeded.
constexpr int kPollFrames = 24;

}  // namespace

Adverts& HintController::adverts() const { return ancestor<AppRoot>().adverts(); }

int HintController::checkerHintNumberGet() const {
  // The namespace is spelled out because the member of the same name would hide the free function.
  return mirabont::checkerHintNumberGet(steps_, ancestor<PlayBody>().state());
}

void HintController::start() {
  show("close");
  adverts().hint_mc = this;
  child("hint_open_btn").onTap([this](Clip&) { hintOpenBtnClick(); });
}

// Takes back the pointer set in start(), so that Adverts is not left pointing to a controller that
// has gone.
void HintController::leave() { adverts().hint_mc = nullptr; }

// A number of 0 means there is no step to give a hint for, and the window shows its error state.
// The number already saved opens without an advert. For a new one a loaded video comes first;
// otherwise the interstitial is offered, or its waiting time shown, while a video starts loading
// for a later press.
void HintController::hintOpenBtnClick() {
  view_hint_number = checkerHintNumberGet();
  if (view_hint_number <= 0) {
    showAlert(full_ad_, "error");
  } else if (view_hint_number == parent_mc().hint_view_number()) {
    hintContentViewCheck(false);
  } else if (adverts().checkerAdmobVideoRewardedReady()) {
    videoAleartStartSet();
  } else {
    adverts().checkerAdmobInterstitialLimitTime() > 0 ? fullAdWaitStartSet()
                                                      : fullAdAleartStartSet();
    adverts().admobVideoRewardedLoading();
  }
  parent_mc().soundPlaySet("se_btn_click01");
}

Clip& HintController::showAlert(const Offer& offer, const FrameRef& state) {
  show("open");
  child("window_mc").show(offer.window);
  Clip& alert = child("window_mc").child("alert_mc");
  alert.show(state);
  // Drops the handler of the state before, or a loading poll or timer would go on running under
  // the new one.
  alert.onEveryFrame({});
  finishWindow(alert);
  return alert;
}

/// Arms whichever ways of closing the content has, and sets its language.
void HintController::finishWindow(Clip& content) {
  for (const char* name : {"close_btn", "cancel_btn", "error_close_btn"}) {
    Clip* button = content.findChild(name);
    // Which of the buttons exist depends on the frame, so this must run after the content has been
    // shown on it.
    if (!button) continue;
    button->onTap([this](Clip&) {
      show("close");
      parent_mc().soundPlaySet("se_btn_cancel");
    });
  }
  parent_mc().viewLanguageCheck(content);
}

void HintController::prompt(Offer& offer) {
  // The offer is captured by reference, so it has to be one of the controller's own members, as
  // full_ad_ and video_ are.
  showAlert(offer, 1).child("watch_btn").onTap([this, &offer](Clip&) { watchBtnClick(offer); });
}

// Serves both kinds of advert through the member pointers in the offer. An advert that is ready
// begins at once; otherwise the loading state polls until it is ready or has failed.
void HintController::watchBtnClick(Offer& offer) {
  if ((adverts().*offer.ready)()) return (this->*offer.begin)();
  showAlert(offer, "loading").onEveryFrame([this, &offer] {
    // The count lets 24 frames pass and looks on the 25th, then starts again from 0. With neither
    // success nor an error, the polling goes on.
    if (++offer.loading_cnt <= kPollFrames) return;
    offer.loading_cnt = 0;
    if ((adverts().*offer.ready)()) {
      (this->*offer.begin)();
    } else if (adverts().*offer.error) {
      showAlert(offer, "error");
    }
  });
}

void HintController::fullAdWaitStartSet() {
  Clip& timer = showAlert(full_ad_, "wait").child("timer_mc");
  const auto fullAdWaitTimerCheck = [this, &timer] {
    const int seconds = adverts().checkerAdmobInterstitialLimitTime();
    if (seconds == 0) return fullAdAleartStartSet();
    // Each digit is on frame digit + 1: 125 seconds put the minutes on frame 3, the tens on 1 and
    // the units on 6.
    timer.child("m1_mc").show(seconds / 60 + 1);
    timer.child("s10_mc").show(seconds % 60 / 10 + 1);
    timer.child("s1_mc").show(seconds % 10 + 1);
  };
  timer.onEveryFrame(fullAdWaitTimerCheck);
  // Called once directly, so the digits are right before the first frame passes.
  fullAdWaitTimerCheck();
}

void HintController::fullAdAleartStartSet() {
  prompt(full_ad_);
  // Loading starts while the offer is still being read; a tap that comes too early is caught by
  // the poll in watchBtnClick().
  if (!adverts().checkerAdmobInterstitialReady()) adverts().admobInterstitialLoading();
}

void HintController::fullAdCountDownCheck() { showAlert(full_ad_, "count").play(); }

void HintController::fullAdStartCheck() {
  showAlert(full_ad_, "playing");
  // Saved before the advert is shown, so the hint counts as unlocked however the advert ends. A
  // video saves only when its reward is reported.
  parent_mc().hintDataSaveCheck(view_hint_number);
  // The advert may have expired during the count. No close would follow, and the player has waited.
  if (!adverts().checkerAdmobInterstitialReady()) return fullAdCloseCheck();
  adverts().admobInterstitialViewCheck();
  parent_mc().sounds().silenceMusic();
}

void HintController::fullAdCloseCheck() {
  parent_mc().sounds().musicVolumeSet();
  showUnlocked();
}

void HintController::videoAleartStartSet() {
  // Cleared for every offer, so the reward of an earlier video cannot unlock a new hint.
  rewarded_flag = false;
  prompt(video_);
}

void HintController::videoStartCheck() {
  showAlert(video_, "playing");
  adverts().admobVideoRewardedViewCheck();
  parent_mc().sounds().silenceMusic();
}

void HintController::videoRewardedCheck() {
  rewarded_flag = true;
  parent_mc().hintDataSaveCheck(view_hint_number);
}

void HintController::videoCloseCheck() {
  parent_mc().sounds().musicVolumeSet();
  // Reward and close are reported separately, and the flag links them. A video closed without a
  // reward leads back to the offer.
  rewarded_flag ? showUnlocked() : videoAleartStartSet();
}

void HintController::showUnlocked() {
  hintContentViewCheck(true);
  parent_mc().soundPlaySet("se_keyitem_view");
}

void HintController::hintContentViewCheck(bool unlock_run) {
  show("open");
  Clip& window = child("window_mc");
  unlock_run ? window.playFrom("hint_unlock") : window.show("hint");
  window.child("hint_mc").show(view_hint_number);
  finishWindow(window.child("hint_mc"));
}

void CountDownAlert::start() { checkRun("count", {kCountDownEnd}); }

void CountDownAlert::enterFrame(int frame) {
  if (frame == kCountDownEnd) ancestor<HintController>().fullAdStartCheck();
}

void registerHints(ClipRegistry& registry) {
  registry.add<CountDownAlert>("アラート_インステ広告_Mendrith本体_1485");
}

}  // namespace mirabont
