/*
 * Shows itself at start-up only if the store has set unread saves aside, and stays hidden
 * otherwise; its OK button closes it with a sound.
 */
#include "app/afresh_notice.h"

#include "app/app_root.h"
#include "app/screen_host.h"

namespace mirabont {

void AfreshNotice::start() {
  const bool afresh = !ancestor<AppRoot>().platform().store.setAside().empty();
  setVisible(afresh);
  show(afresh ? FrameRef(1) : FrameRef("none"));
  if (!afresh) return;
  auto& host = ancestor<ScreenHost>();
  host.viewLanguageCheck(*this);
  child("ok_btn").onTap([this, &host](Clip&) {
    setVisible(false);
    show("none");
    host.soundPlaySet("se_btn_cancel");
  });
}

}  // namespace mirabont
