#pragma once

#include "platform/clip.h"

namespace mirabont {

/// Tells the player that saving failed: a notice, then a message, then a small reminder. It stays
/// until a save succeeds. Its screen host gives it the language and the sounds.
class SaveErrorWindow : public Clip {
 public:
  void errorSaveFailedStart();
  void errorSaveBtnReset();
  bool up() const { return error_view_flag; }

 private:
  void start() override;
  void leave() override;
  void showButton(const FrameRef& frame, std::string_view button);
  void errorSaveAlertViewSet();

  bool error_view_flag = false;
};

}  // namespace mirabont
