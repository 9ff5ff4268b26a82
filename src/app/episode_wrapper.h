#pragma once

#include <string>

#include "app/screen_host.h"

namespace mirabont {

class MainContent;

/// Holds one episode: its save slot, and the way from its title screen to its play screen.
class EpisodeWrapper : public ScreenHost {
 public:
  enum class Kind {
    Saved,        ///< Can be continued, and follows the display language.
    SingleVisit,  ///< Starts afresh at every visit, and has one set of captions.
  };

  explicit EpisodeWrapper(Kind kind) : kind_(kind) {}

  MainContent& home_mc() const;
  Store& share_obj() const;
  Record& slot() const { return share_obj().slot(save_room_name); }

  Sounds& sounds() override;
  void viewLanguageCheck(Clip& clip) const override;
  void sceneOutFinishCheck() override;
  /// Leaves the episode for the home screen.
  void sceneBackHomeCheck();

  int hint_view_number() const { return hint_view_number_; }
  /// Notes the hint that was unlocked last.
  void hintDataSaveCheck(int number);
  bool checkerLoadStart() const { return slot().get<bool>("load_flag"); }
  bool checkerInfoChecked() const { return slot().get<bool>("info_checked"); }
  void infoDataSaveCheck();

  /// The play screen is being entered to continue the saved game.
  bool load_start_flag = false;

 private:
  void start() override;
  void enterFrame(int frame) override;
  void startMainSet();

  Kind kind_;
  std::string save_room_name;
  int hint_view_number_ = 0;
};

}  // namespace mirabont
