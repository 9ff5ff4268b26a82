#pragma once

#include <vector>

#include "platform/store.h"

namespace mirabont {

class SaveErrorWindow;

/// Every write of the store goes through here, whichever screen made the change. When one fails,
/// the save-error window that came on screen last tells the player, and goes on telling while the
/// failure lasts, also when it is the next one after that screen has gone; the next write that
/// succeeds carries everything still unsaved, and takes the notice away.
class StoreSaver {
 public:
  explicit StoreSaver(Store& store) : store_(store) {}
  StoreSaver(const StoreSaver&) = delete;
  StoreSaver& operator=(const StoreSaver&) = delete;

  /// Flushes the store, and says whether everything is safely stored.
  bool storeFlushCheck();

  /// Whether the game may quit now. While saves are failing it writes once more; if that fails
  /// too, the notice comes up afresh the first time, and the next request quits all the same.
  bool mayQuit();

  void add(SaveErrorWindow& window);
  void remove(SaveErrorWindow& window);

 private:
  void tell();

  Store& store_;
  std::vector<SaveErrorWindow*> windows_;  ///< In the order in which they came on screen.
  bool failing_ = false;
  bool quit_refused_ = false;
};

}  // namespace mirabont
