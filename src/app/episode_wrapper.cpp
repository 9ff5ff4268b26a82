/*
 * Takes an episode from its title to its play screen and keeps its hint progress in a save slot.
 * Set-up waits for a frame of the clip's own run; after that the "out" scenes report their end to
 * sceneOutFinishCheck(), which shows the next screen.
 */
#include "app/episode_wrapper.h"

#include "app/app_root.h"
#include "app/main_content.h"

namespace mirabont {
namespace {

constexpr int kSetUpFrame = 3;
constexpr char kHintKey[] = "hint_view_number";

}  // namespace

MainContent& EpisodeWrapper::home_mc() const { return ancestor<MainContent>(); }

Store& EpisodeWrapper::share_obj() const { return ancestor<AppRoot>().platform().store; }

Sounds& EpisodeWrapper::sounds() { return home_mc().sounds(); }

void EpisodeWrapper::start() { checkRun(1, {kSetUpFrame}); }

void EpisodeWrapper::enterFrame(int frame) {
  if (frame == kSetUpFrame) startMainSet();
}

void EpisodeWrapper::startMainSet() {
  // slot() finds the record by this name, so it must be set first; episode 3 uses "room3".
  save_room_name = "room" + std::to_string(home_mc().play_room_number);
  const Record& record = slot();
  if (kind_ == Kind::Saved) hint_view_number_ = record.get<int>(kHintKey);
  show("in_title");
  sounds().musicVolumeSet();
  sounds().soundVolumeSet();
}

void EpisodeWrapper::viewLanguageCheck(Clip& clip) const {
  if (kind_ == Kind::Saved) home_mc().viewLanguageCheck(clip);
}

void EpisodeWrapper::sceneOutFinishCheck() {
  if (label() == "out_title") return show("in_play");
  if (label() == "out_title_load") show("in_play_load");
}

void EpisodeWrapper::sceneBackHomeCheck() {
  // MainContent::sceneOutFinishCheck() takes over when this scene ends.
  home_mc().show("out_play");
  soundPlaySet("se_start_load");
}

void EpisodeWrapper::hintDataSaveCheck(int number) {
  hint_view_number_ = number;
  // A single-visit episode keeps the number in memory alone, so it is back at 0 in a new wrapper.
  if (kind_ != Kind::Saved) return;
  slot().set(kHintKey, number);
  ancestor<AppRoot>().saver().storeFlushCheck();
}

void EpisodeWrapper::infoDataSaveCheck() {
  slot().set("info_checked", true);
  ancestor<AppRoot>().saver().storeFlushCheck();
}

}  // namespace mirabont
