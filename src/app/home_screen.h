#pragma once

#include "platform/clip.h"

namespace mirabont {

/// The six episodes to choose from, with their clear marks.
class HomeScreen : public Clip {
  void start() override;
  void menuListViewSet();
  void roomBtnClick(int episode);
};

/// Announces an interstitial and then shows it, if one is ready when the home screen comes up.
class InterstitialNotice : public Clip {
 protected:
  void viewInterstitialCloseSet();

 private:
  void start() override;
  void enterFrame(int frame) override;
};

/// The notice of the screens that show no interstitial.
class SilentNotice : public InterstitialNotice {
  void start() override { viewInterstitialCloseSet(); }
};

}  // namespace mirabont
