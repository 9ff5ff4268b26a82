#include "app/story_screens.h"

#include "app/episode_wrapper.h"
#include "app/main_content.h"

namespace mirabont {

void EndingScreen::start() {
  auto& wrapper = ancestor<EpisodeWrapper>();
  child("back_btn").onTap([&wrapper](Clip&) {
    wrapper.sounds().stopAll();
    wrapper.sceneBackHomeCheck();
  });
  wrapper.home_mc().clearDataSaveCheck();
  wrapper.viewLanguageCheck(*this);
  if (!sound_.empty()) wrapper.soundPlaySet(sound_);
}

void CaptionedPicture::start() { ancestor<EpisodeWrapper>().viewLanguageCheck(*this); }

void OpeningWindow::start() {
  child("start_btn").onTap([this](Clip&) {
    setVisible(false);
    show("empty");
    ancestor<EpisodeWrapper>().sounds().musicPlaySet();
  });
}

}  // namespace mirabont
