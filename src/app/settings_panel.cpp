#include "app/settings_panel.h"

#include "app/app_root.h"
#include "app/main_content.h"

namespace mirabont {
namespace {

/// How far the privacy button moves down when it stands alone.
constexpr double kLonePrivacyShift = 18;
constexpr double kFirstIconSize = 72;

}  // namespace

void SettingsPanel::startOptionCloseSet() {
  show("close");
  child("open_btn").onTap([this](Clip&) {
    startOptionOpenSet();
    parent_mc().soundPlaySet("se_btn_click01");
  });
}

void SettingsPanel::startOptionOpenSet() {
  auto& root = ancestor<AppRoot>();
  show("open");
  for (Clip* close : {&child("close_btn"), &control("close_btn")}) {
    close->onTap([this](Clip&) { optionCloseBtnClick(); });
  }
  control("privacy_btn").onTap([&root](Clip&) { root.privacyPolicyBtnClick(); });
  control("exit_btn").onTap([this](Clip&) { exitBtnClick(); });
  armConsent();
  armMuteSwitch("music_btn", "music_mute", &Sounds::musicVolumeSet);
  armMuteSwitch("sound_btn", "sound_mute", &Sounds::soundVolumeSet);
  if (buttons_.back) control("back_btn").onTap([this](Clip&) { optionBackBtnClick(); });
  if (buttons_.language) armLanguageButtons();
  appIconView(child("option_mc"), APPS_MAX, kFirstIconSize);
  parent_mc().viewLanguageCheck(*this);
}

void SettingsPanel::optionCloseBtnClick() {
  startOptionCloseSet();
  parent_mc().soundPlaySet("se_btn_cancel");
}

void SettingsPanel::exitBtnClick() {
  AppRoot& root = ancestor<AppRoot>();
  if (root.saver().mayQuit()) return root.platform().device.quit();
  // What is unsaved would be lost: the panel closes on the save notice, and the next tap quits.
  startOptionCloseSet();
}

void SettingsPanel::armConsent() {
  Consent& consent = ancestor<AppRoot>().adverts().consent();
  if (consent.isUserStatusEEA()) {
    return control("consent_btn").onTap([&consent](Clip&) { consent.askForConsentCheck(); });
  }
  control("consent_btn").setVisible(false);
  Clip& privacy = control("privacy_btn");
  privacy.setPosition({privacy.position().x, privacy.position().y + kLonePrivacyShift});
}

void SettingsPanel::armMuteSwitch(std::string_view button, std::string key,
                                  void (Sounds::*apply)()) {
  AppRoot& root = ancestor<AppRoot>();
  Store& store = root.platform().store;
  Clip& mark = control(button).child("mute_mc");
  mark.setVisible(store.globals().get<bool>(key));
  control(button).onTap([=, this, &root, &store, &mark](Clip&) {
    const bool muted = !store.globals().get<bool>(key);
    store.globals().set(key, muted);
    root.saver().storeFlushCheck();
    mark.setVisible(muted);
    (parent_mc().sounds().*apply)();
  });
}

void SettingsPanel::armLanguageButtons() {
  for (const std::string code : {"ja", "en"}) {
    Clip& button = control("lang_" + code + "_btn");
    button.show(ancestor<MainContent>().language_code() == code ? FrameRef("on") : 1);
    button.onTap([this, code](Clip&) { languageBtnClick(code); });
  }
}

void SettingsPanel::languageBtnClick(const std::string& code) {
  auto& content = ancestor<MainContent>();
  if (code == content.language_code()) return;
  content.languageDataSaveCheck(code);
  parent_mc().viewLanguageCheck(parent_mc());
  armLanguageButtons();
  parent_mc().soundPlaySet("se_btn_click01");
}

void SettingsPanel::optionBackBtnClick() {
  ScreenHost& wrapper = parent_mc();
  if (wrapper.label() == "title") return optionCloseBtnClick();
  wrapper.sounds().musicStopSet();
  wrapper.sounds().stopAll();
  // Leaving the tree stops every clip of the play screen.
  wrapper.show("title");
  wrapper.soundPlaySet("se_door_close");
}

}  // namespace mirabont
