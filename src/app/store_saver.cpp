#include "app/store_saver.h"

#include "app/save_error_window.h"

namespace mirabont {

bool StoreSaver::storeFlushCheck() {
  failing_ = !store_.flush();
  if (failing_) {
    tell();
  } else {
    for (SaveErrorWindow* window : windows_) {
      if (window->up()) window->errorSaveBtnReset();
    }
  }
  return !failing_;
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
