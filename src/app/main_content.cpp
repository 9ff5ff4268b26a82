/*
 * Restores the language and the clear marks at start-up, moves between the home screen and the
 * chosen episode, and writes changes back to the store. Each change is set in memory and in the
 * store before the saver is asked to flush.
 */
#include "app/main_content.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

#include "app/app_root.h"
#include "platform/language.h"

namespace mirabont {
namespace {

constexpr char kClearKey[] = "clear_data_array";

}  // namespace

void MainContent::start() {
  auto& root = ancestor<AppRoot>();
  root.language_code = language_code_ = displayLanguage(platform_.store, platform_.device);

  std::istringstream marks(platform_.store.globals().get<std::string>(kClearKey));
  // Missing or unreadable pieces leave their mark at 0: "1,0,1" clears episodes 1 and 3, and
  // episodes 4 to 6 stay open.
  for (int& mark : clear_data_array) {
    std::string piece;
    std::getline(marks, piece, ',');
    std::from_chars(piece.data(), piece.data() + piece.size(), mark);
  }

  platform_.device.onActiveChanged(whileOnStage([this](bool active) { onActiveChanged(active); }));
  sounds_.musicVolumeSet();
  sounds_.soundVolumeSet();
  root.verticalLongDisplayPositionCheck(*this);
  show(2);
}

void MainContent::onActiveChanged(bool active) {
  stage().setFrameRate(active ? kFrameRate : 0);
  active ? sounds_.resume() : sounds_.stopAll();
}

void MainContent::sceneOutFinishCheck() {
  if (label() == "out_play") return show("back_title");
  if (label() != "out_title") return;
  show("play");
  child("play_mc").show(play_room_number);
  sounds_.musicDataLoadSet(play_room_number);
}

void MainContent::viewLanguageCheck(Clip& clip) const { showLanguage(clip, language_code_); }

void MainContent::languageDataSaveCheck(const std::string& code) {
  // Both copies must change together, as the header's address and the privacy page go by the
  // root's.
  ancestor<AppRoot>().language_code = language_code_ = code;
  platform_.store.globals().set("language_code", code);
  ancestor<AppRoot>().saver().storeFlushCheck();
}

void MainContent::clearDataSaveCheck() {
  numbered(*this, clear_data_array, play_room_number, "episode") = 1;
  // Writes the form that start() reads: with only episode 2 cleared, "0,1,0,0,0,0".
  platform_.store.globals().set(kClearKey, fmt::format("{}", fmt::join(clear_data_array, ",")));
  ancestor<AppRoot>().saver().storeFlushCheck();
}

}  // namespace mirabont
