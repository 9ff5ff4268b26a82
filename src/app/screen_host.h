#pragma once

#include <string>

#include "app/sounds.h"
#include "platform/clip.h"

namespace mirabont {

/// A clip that shows one screen at a time, with transitions between them: the main content, or an
/// episode's wrapper. The screens inside it ask it for sounds and for the language.
class ScreenHost : public Clip {
 public:
  virtual Sounds& sounds() = 0;
  void soundPlaySet(const std::string& id) { sounds().soundPlaySet(id); }
  /// Switches the captions in a clip to the current language.
  virtual void viewLanguageCheck(Clip& clip) const = 0;

  /// The end of an enter transition: the screen that it led to shows. Elsewhere, nothing changes.
  void sceneInFinishCheck() {
    if (label().starts_with("in_play")) return show("play");
    if (label() == "in_title" || label() == "back_title") show("title");
  }
  /// The end of an exit transition.
  virtual void sceneOutFinishCheck() = 0;
};

/// Plays once, and then tells its host. What it shows is in the player's language.
class Transition : public Clip {
 public:
  explicit Transition(void (ScreenHost::*finish)()) : finish_(finish) {}

 private:
  void start() override { ancestor<ScreenHost>().viewLanguageCheck(*this); }
  void enterFrame(int frame) override {
    if (frame == symbol().frame_count) (ancestor<ScreenHost>().*finish_)();
  }

  void (ScreenHost::*finish_)();
};

}  // namespace mirabont
