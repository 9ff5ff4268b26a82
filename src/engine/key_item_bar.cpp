/*
 * Runs the key item bar as an animation driven by frame numbers. keyitemZoomViewCheck() marks a
 * key item as found and plays the view run, at whose end a button takes the press that files it
 * and redraws the icons. Once all are found, that redraw starts the making run instead of resting
 * on the icons. At its finish the escape key can be tapped, which stores the key, hides the bar
 * and saves.
 */
#include "engine/key_item_bar.h"

#include <fmt/core.h>

#include "engine/play_body.h"

namespace mirabont {
namespace {

constexpr int kZoomViewFinish = 15;
/// Where the large key item stands, in the bar's coordinates.
constexpr Point kZoomCentre{240, 330};
constexpr double kEffectScale = 1.5;
constexpr int kEffectLength = 26;

}  // namespace

void KeyItemBar::start() {
  checkRun("making", {making_.first_sound, making_.second_sound, making_.finish});
}

void KeyItemBar::enterFrame(int frame) {
  auto& body = ancestor<PlayBody>();
  if (frame == making_.first_sound) body.soundPlaySet("se_keyitem_comp01");
  if (frame == making_.second_sound) body.soundPlaySet("se_keyitem_comp02");
  if (frame != making_.finish) return;
  // Only the finish frame gets this far, 106 for ZoomingKeyItemBar; the escape key's tap is hooked
  // up from here on.
  stop();
  body.wrapper().viewLanguageCheck(*this);
  child("escape_key_btn").onTap([this](Clip&) { escapeKeyGetBtnClick(); });
}

void KeyItemBar::putAway() {
  show("empty");
  setVisible(false);
}

void ZoomingKeyItemBar::start() {
  KeyItemBar::start();
  checkRun("view", {kZoomViewFinish});
  const PlayState& state = ancestor<PlayBody>().state();
  // With all key items but no escape key yet, the bar goes on below and plays the making run, so
  // the key can still be taken.
  if (state.checkerAllKeyitemGet() && state.checkerGetItem(kEscapeKey)) return putAway();
  keyitemIconViewSet();
}

void ZoomingKeyItemBar::keyitemIconViewSet() {
  const PlayState& state = ancestor<PlayBody>().state();
  show("main");
  for (int k = 1; k <= ITEM_MAX; ++k) {
    Clip& icon = child(fmt::format("keyitem_{}_mc", k));
    icon.show(state.checkerGetKeyitem(k) ? 2 : 1);
    icon.child("image_mc").show(k);
  }
  if (state.checkerAllKeyitemGet()) playFrom("making");
}

void ZoomingKeyItemBar::keyitemZoomViewCheck(int k) {
  auto& body = ancestor<PlayBody>();
  numbered(*this, body.state().keyitem_array, k, "key item") = 1;
  playFrom("view");
  child("zoom_mc").show(k);
  body.wrapper().viewLanguageCheck(*this);
}

void ZoomingKeyItemBar::enterFrame(int frame) {
  // Frame 15 ends the view run; the base class looks for 49, 93 and 106 of the making run.
  if (frame != kZoomViewFinish) return KeyItemBar::enterFrame(frame);
  stop();
  ancestor<EpisodeWrapper>().viewLanguageCheck(*this);
  child("keyitem_get_btn").onPress([this](Clip&) { keyitemGetBtnClick(); });
}

void ZoomingKeyItemBar::keyitemGetBtnClick() {
  auto& body = ancestor<PlayBody>();
  // The name must be the one that registerEngine() gives to PickUpEffect.
  PickUpEffect::playOn(*this, "KeyitemGet", kZoomCentre);
  keyitemIconViewSet();
  // The fifth is saved together with the escape key.
  if (!body.state().checkerAllKeyitemGet()) body.refreshDataCheck();
  body.soundPlaySet("se_keyitem_get");
}

void ZoomingKeyItemBar::escapeKeyGetBtnClick() {
  auto& body = ancestor<PlayBody>();
  // Set before the save below, so that the escape key is in the state when it is recorded.
  body.itemStateSet(kEscapeKey, kHeld);
  putAway();
  body.soundPlaySet("se_keyitem_view");
  body.refreshDataCheck();
}

void PickUpEffect::playOn(Clip& parent, std::string_view class_name, Point at) {
  Clip& effect = parent.addChild(class_name);
  effect.setPosition(at);
  effect.setScale(kEffectScale);
  effect.setInputEnabled(false);
  effect.play();
}

void PickUpEffect::start() { checkRun(1, {kEffectLength}); }

void PickUpEffect::enterFrame(int frame) {
  // Kept as the last step, since the parent lets go of this clip here.
  if (frame == kEffectLength) parent()->removeChild(*this);
}

}  // namespace mirabont
