/*
 * Tells the player that saving has failed, first with a large notice, then with a button that
 * brings the explanation up again.
 */
#include "app/save_error_window.h"

#include <utility>

#include "app/app_root.h"
#include "app/screen_host.h"

namespace mirabont {

void SaveErrorWindow::start() {
  errorSaveBtnReset();
  ancestor<AppRoot>().saver().add(*this);
}

// Undoes the add() in start(), so the saver does not keep a window that has left.
void SaveErrorWindow::leave() { ancestor<AppRoot>().saver().remove(*this); }

void SaveErrorWindow::errorSaveFailedStart() {
  // Only the first failure opens the notice; the flag stays set after the alert is closed, until
  // errorSaveBtnReset().
  if (std::exchange(error_view_flag, true)) return;
  setVisible(true);
  showButton("error", "error_first_btn");
}

void SaveErrorWindow::errorSaveBtnReset() {
  error_view_flag = false;
  setVisible(false);
  show("none");
}

void SaveErrorWindow::showButton(const FrameRef& frame, std::string_view button) {
  show(frame);
  ancestor<ScreenHost>().viewLanguageCheck(*this);
  child(button).onTap([this](Clip&) { errorSaveAlertViewSet(); });
}

void SaveErrorWindow::errorSaveAlertViewSet() {
  auto& host = ancestor<ScreenHost>();
  show("alert");
  child("alert_mc").child("ok_btn").onTap([this, &host](Clip&) {
    showButton(1, "error_btn");
    host.soundPlaySet("se_btn_cancel");
  });
  host.viewLanguageCheck(*this);
  host.soundPlaySet("se_btn_click01");
}

}  // namespace mirabont
