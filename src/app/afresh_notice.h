#pragma once

#include "platform/clip.h"

namespace mirabont {

/// Tells the player, once at start-up, that the saves could not be read and the game starts
/// afresh, and where the unread files were kept.
class AfreshNotice : public Clip {
 private:
  void start() override;
};

}  // namespace mirabont
