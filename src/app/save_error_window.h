#pragma once

#include "platform/clip.h"

namespace mirabont {

/// Tells the player that saving failed: a notice, then a message, then a small reminder. It stays
/// until a save succeeds.
class SaveErrorWindow : public Clip {
 public:
  void errorSaveFailedStart();
  void errorSaveBtnReset();

 private:
  void start() override { errorSaveBtnReset(); }
  void showButton(const FrameRef& frame, std::string_view button);
  void errorSaveAlertViewSet();

  bool error_view_flag = false;
};

}  // namespace mirabont
