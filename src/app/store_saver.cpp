#include "app/store_saver.h"

#include "app/save_error_window.h"

#include <utility>

namespace mirabont {

bool StoreSaver::storeFlushCheck() {
  failing_ = !store_.flush();
  quit_refused_ = quit_refused_ && failing_;
  if (failing_) {
    tell();
  } else {
    for (SaveErrorWindow* window : windows_) {
      if (window->up()) window->errorSaveBtnReset();
    }
  }
  return !failing_;
}

bool StoreSaver::mayQuit() {
  if (!failing_ || storeFlushCheck() || std::exchange(quit_refused_, true)) return true;
  if (!windows_.empty()) {
    windows_.back()->errorSaveBtnReset();
    windows_.back()->errorSaveFailedStart();
  }
  return false;
}

void StoreSaver::add(SaveErrorWindow& window) {
  windows_.push_back(&window);
  tell();
}

void StoreSaver::remove(SaveErrorWindow& window) {
  std::erase(windows_, &window);
  tell();
}

void StoreSaver::tell() {
  // Only the window of the screen in front tells: one notice at a time.
  for (SaveErrorWindow* window : windows_) {
    if (window != windows_.back() && window->up()) window->errorSaveBtnReset();
  }
  if (failing_ && !windows_.empty()) windows_.back()->errorSaveFailedStart();
}

}  // namespace mirabont
