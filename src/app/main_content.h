#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/other_apps.h"
#include "app/screen_host.h"
#include "platform/platform.h"

namespace mirabont {

/// Carries the player between the home screen and the episodes, and keeps what outlasts them all.
class MainContent : public ScreenHost {
 public:
  /// Episodes: the one count of them that the clear marks, the home screen and the tests read.
  static constexpr int ROOMS_MAX = 6;

  explicit MainContent(const Platform& platform) : platform_(platform) {}

  Sounds& sounds() override { return sounds_; }
  void viewLanguageCheck(Clip& clip) const override;
  void sceneOutFinishCheck() override;

  const std::string& language_code() const { return language_code_; }
  void languageDataSaveCheck(const std::string& code);
  bool cleared(int episode) const {
    return numbered(*this, clear_data_array, episode, "episode") == 1;
  }
  /// Marks the episode being played as cleared.
  void clearDataSaveCheck();

  int play_room_number = 0;  ///< The episode chosen last.
  std::vector<OtherApp> icon_info_array;

 private:
  void start() override;
  void onActiveChanged(bool active);

  const Platform& platform_;
  Sounds sounds_{platform_.audio, platform_.store};
  std::string language_code_;
  std::array<int, ROOMS_MAX> clear_data_array{};
};

}  // namespace mirabont
