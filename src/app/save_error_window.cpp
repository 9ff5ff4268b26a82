#include "engine/save_error_window.h"

#include <utility>

#include "app/episode_wrapper.h"

namespace mirabont {

void SaveErrorWindow::errorSaveFailedStart() {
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
  ancestor<EpisodeWrapper>().viewLanguageCheck(*this);
  child(button).onTap([this](Clip&) { errorSaveAlertViewSet(); });
}

void SaveErrorWindow::errorSaveAlertViewSet() {
  auto& wrapper = ancestor<EpisodeWrapper>();
  show("alert");
  child("alert_mc").child("ok_btn").onTap([this, &wrapper](Clip&) {
    showButton(1, "error_btn");
    wrapper.soundPlaySet("se_btn_cancel");
  });
  wrapper.viewLanguageCheck(*this);
  wrapper.soundPlaySet("se_btn_click01");
}

}  // namespace mirabont
