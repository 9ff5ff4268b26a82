#pragma once

#include "app/episode_wrapper.h"

namespace mirabont {

/// The title of an episode that can be continued.
class TitleScreen : public Clip {
 public:
  void goNewGamePlaySet();
  void alertWindowCloseSet();
  /// Closes the window on its close or cancel button.
  void closeBtnClick();

 private:
  void start() override;
  EpisodeWrapper& parent_mc() const { return ancestor<EpisodeWrapper>(); }
  void openWindow(const FrameRef& window);
  void loadBtnClick();
};

/// Asks before a new game replaces the saved one.
class ResetConfirmation : public Clip {
  void start() override;
};

class HowToPages : public Clip {
  static constexpr int PAGE_MAX = 5;

  void start() override;
  void turn(int pages);
  void viewHowtoCheck();

  int howto_page_number = 1;
};

/// The title of an episode that starts afresh at every visit, which a panel explains the first
/// time.
class SingleVisitTitle : public Clip {
  void start() override;
};

}  // namespace mirabont
