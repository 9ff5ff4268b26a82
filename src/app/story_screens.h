#pragma once

#include <string>

#include "platform/clip.h"

namespace mirabont {

/// Marks the episode cleared as soon as it shows, and leads back to the home screen.
class EndingScreen : public Clip {
 public:
  /// The sound may be empty.
  explicit EndingScreen(std::string sound) : sound_(std::move(sound)) {}

 private:
  void start() override;

  std::string sound_;
};

/// A picture whose captions follow the language.
class CaptionedPicture : public Clip {
  void start() override;
};

/// Stands before a single-visit episode until the player starts it, and with that its music.
class OpeningWindow : public Clip {
  void start() override;
};

}  // namespace mirabont
