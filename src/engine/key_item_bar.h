#pragma once

#include "platform/clip.h"

namespace mirabont {

/// Shows which key items have been found, joins all five into the escape key in its making run,
/// and offers that key.
class KeyItemBar : public Clip {
 protected:
  /// The frames of the making run on which something happens.
  struct MakingRun {
    int first_sound, second_sound, finish;
  };

  explicit KeyItemBar(MakingRun making) : making_(making) {}

  /// Checks that the making run reaches its frames.
  void start() override;
  void enterFrame(int frame) override;
  void putAway();
  /// Hands the escape key to the player.
  virtual void escapeKeyGetBtnClick() = 0;

 private:
  MakingRun making_;
};

/// A found key item is first shown large, and is filed in the bar when the player presses it.
class ZoomingKeyItemBar : public KeyItemBar {
 public:
  ZoomingKeyItemBar() : KeyItemBar({.first_sound = 49, .second_sound = 93, .finish = 106}) {}

  /// Counts key item k as found, and shows it.
  void keyitemZoomViewCheck(int k);

 private:
  void start() override;
  void enterFrame(int frame) override;
  void keyitemIconViewSet();
  void keyitemGetBtnClick();
  void escapeKeyGetBtnClick() override;
};

/// The sparkle of a key item being collected. It takes no input, and removes itself at its end.
class PickUpEffect : public Clip {
 public:
  static void playOn(Clip& parent, std::string_view class_name, Point at);

 private:
  void start() override;
  void enterFrame(int frame) override;
};

}  // namespace mirabont
