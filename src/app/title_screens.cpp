#include "app/title_screens.h"

#include "app/app_root.h"

namespace mirabont {

void TitleScreen::start() {
  child("new_btn").onTap(
      [this](Clip&) { parent_mc().checkerLoadStart() ? openWindow("reset") : goNewGamePlaySet(); });
  child("load_btn").onTap([this](Clip&) { loadBtnClick(); });
  child("load_btn").setVisible(parent_mc().checkerLoadStart());
  child("howto_btn").onTap([this](Clip&) { openWindow("howto"); });
  child("home_btn").onTap([this](Clip&) { parent_mc().sceneBackHomeCheck(); });
  alertWindowCloseSet();
  parent_mc().viewLanguageCheck(*this);
}

void TitleScreen::openWindow(const FrameRef& window) {
  child("alert_mc").setVisible(true);
  child("alert_mc").show(window);
  parent_mc().viewLanguageCheck(*this);
  parent_mc().soundPlaySet("se_btn_click01");
}

void TitleScreen::alertWindowCloseSet() {
  child("alert_mc").setVisible(false);
  child("alert_mc").show("none");
}

void TitleScreen::closeBtnClick() {
  alertWindowCloseSet();
  parent_mc().soundPlaySet("se_btn_cancel");
}

void TitleScreen::goNewGamePlaySet() {
  parent_mc().load_start_flag = false;
  parent_mc().show("out_title");
  parent_mc().hintDataSaveCheck(0);
  ancestor<AppRoot>().adverts().admobInterstitialLoading();
  parent_mc().soundPlaySet("se_start_new_bell");
}

void TitleScreen::loadBtnClick() {
  parent_mc().load_start_flag = true;
  parent_mc().show("out_title_load");
  parent_mc().soundPlaySet("se_start_load");
  ancestor<AppRoot>().adverts().admobInterstitialLoading();
}

void ResetConfirmation::start() {
  auto& title = ancestor<TitleScreen>();
  child("yes_btn").onTap([&title](Clip&) { title.goNewGamePlaySet(); });
  for (const char* button : {"no_btn", "close_btn"}) {
    child(button).onTap([&title](Clip&) { title.closeBtnClick(); });
  }
}

void HowToPages::start() {
  child("next_btn").onTap([this](Clip&) { turn(+1); });
  child("prev_btn").onTap([this](Clip&) { turn(-1); });
  child("close_btn").onTap([this](Clip&) { ancestor<TitleScreen>().closeBtnClick(); });
  viewHowtoCheck();
}

void HowToPages::turn(int pages) {
  howto_page_number = (howto_page_number - 1 + pages + PAGE_MAX) % PAGE_MAX + 1;
  viewHowtoCheck();
  ancestor<EpisodeWrapper>().soundPlaySet("se_btn_click01");
}

void HowToPages::viewHowtoCheck() {
  show("p" + std::to_string(howto_page_number));
  ancestor<EpisodeWrapper>().viewLanguageCheck(*this);
}

void SingleVisitTitle::start() {
  auto& wrapper = ancestor<EpisodeWrapper>();
  Clip& information = child("information_mc");
  information.setVisible(!wrapper.checkerInfoChecked());
  if (information.visible()) wrapper.infoDataSaveCheck();

  child("play_btn").onTap([&wrapper](Clip&) {
    wrapper.show("out_title");
    wrapper.soundPlaySet("se_start_new_chime");
  });
  child("home_btn").onTap([&wrapper](Clip&) { wrapper.sceneBackHomeCheck(); });
  child("info_btn").onTap([&](Clip&) {
    information.setVisible(true);
    wrapper.soundPlaySet("se_btn_click01");
  });
  information.child("ok_btn").onTap([&](Clip&) {
    information.setVisible(false);
    wrapper.soundPlaySet("se_btn_cancel");
  });
}

}  // namespace mirabont
