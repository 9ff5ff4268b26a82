#pragma once

#include <functional>

#include "app/store_saver.h"
#include "platform/clip.h"
#include "platform/platform.h"

namespace mirabont {

/// Whether the player must be asked about personalised adverts, and what they answered.
class Consent {
 public:
  /// `on_changed` hears of each new choice, and of whether it was the first in the EEA. The
  /// service's answers end with `owner`, the clip that holds this.
  Consent(const Platform& platform, const Clip& owner, StoreSaver& saver,
          std::function<void(bool first)> on_changed)
      : platform_(platform), owner_(owner), saver_(saver), on_changed_(std::move(on_changed)) {}

  /// Reads the stored choice, and starts the lookup of the player's region.
  void setConsentSetting();
  void askForConsentCheck();

  bool isUserStatusEEA() const { return consent_status_EEA; }
  bool isUserStatusEEAFirst() const { return isUserStatusEEA() && consent_personalized <= 0; }
  bool isNonPersonalizedAds() const { return consent_personalized == kNonPersonalized; }

 private:
  static constexpr int kPersonalized = 1;
  static constexpr int kNonPersonalized = 2;

  void consentAskSettingCheck(int choice);

  const Platform& platform_;
  const Clip& owner_;
  StoreSaver& saver_;
  std::function<void(bool)> on_changed_;
  bool consent_status_EEA = false;
  int consent_personalized = 0;
};

}  // namespace mirabont
