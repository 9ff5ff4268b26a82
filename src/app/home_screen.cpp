/*
 * Fills the home screen's menu, starts the chosen episode, and announces an interstitial before
 * showing it. The advert is requested as an episode starts, so that it has the length of the play
 * to load before the notice looks for it.
 */
#include "app/home_screen.h"

#include <fmt/core.h>

#include "app/app_root.h"
#include "app/main_content.h"

namespace mirabont {
namespace {

constexpr int LIST_MAX = MainContent::ROOMS_MAX;
/// The short episode played in one sitting, which the home screen marks as special.
constexpr int kSpecialEpisode = 6;
constexpr int kAnnouncementEnd = 73;

}  // namespace

void HomeScreen::start() {
  child("privacy_btn").onTap([this](Clip&) { ancestor<AppRoot>().privacyPolicyBtnClick(); });
  menuListViewSet();
}

void HomeScreen::menuListViewSet() {
  auto& content = ancestor<MainContent>();
  for (int episode = 1; episode <= LIST_MAX; ++episode) {
    Clip& slot = child(fmt::format("menu_{}_mc", episode));
    Clip& button = slot.child("room_btn");
    // The art labels the picture of each episode that there is.
    if (!button.child("image_mc").hasLabel(fmt::format("episode{}", episode))) {
      // An episode without a picture in the art keeps its place in the list, but gets no tap
      // handler.
      slot.show("coming");
      continue;
    }
    slot.show(content.cleared(episode) ? FrameRef("clear") : 1);
    button.child("special_mc").setVisible(episode == kSpecialEpisode);
    for (const char* part : {"image_mc", "number_mc", "title_mc"}) button.child(part).show(episode);
    button.onTap([this, episode](Clip&) { roomBtnClick(episode); });
  }
  content.viewLanguageCheck(*this);
}

void HomeScreen::roomBtnClick(int episode) {
  auto& content = ancestor<MainContent>();
  // Must be set before the way out of the title ends, since MainContent::sceneOutFinishCheck()
  // picks the episode by it.
  content.play_room_number = episode;
  content.show("out_title");
  content.soundPlaySet("se_start_load");
  ancestor<AppRoot>().adverts().admobInterstitialLoading();
}

void InterstitialNotice::start() {
  checkRun("play", {kAnnouncementEnd});
  // With no advert ready there is nothing to announce, so the notice closes before it has played.
  if (!ancestor<AppRoot>().adverts().checkerAdmobInterstitialReady()) {
    return viewInterstitialCloseSet();
  }
  playFrom("play");
  ancestor<MainContent>().viewLanguageCheck(*this);
}

void InterstitialNotice::enterFrame(int frame) {
  if (frame != kAnnouncementEnd) return;
  // The notice goes first, so that it is not left on the screen when the advert closes. The call
  // after it checks readiness once more, and shows nothing if the advert is no longer ready.
  viewInterstitialCloseSet();
  ancestor<AppRoot>().adverts().admobInterstitialViewCheck();
}

void InterstitialNotice::viewInterstitialCloseSet() {
  setVisible(false);
  show("none");
}

}  // namespace mirabont
