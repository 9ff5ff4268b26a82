/*
 * Reads the stored consent choice, looks up the region and takes in the form's answer, which it
 * stores before telling the owner.
 */
#include "app/consent.h"

namespace mirabont {
namespace {

constexpr char kStoreKey[] = "consent_personalized";

}  // namespace

void Consent::setConsentSetting() {
  consent_personalized = platform_.store.globals().get<int>(kStoreKey);
  platform_.adverts.lookUpConsent(platform_.settings.admob_publisher_id,
                                  owner_.whileOnStage([this](std::optional<bool> in_eea) {
                                    // With no answer the flag stays as it was, at first false, and
                                    // the player counts as outside the EEA.
                                    if (in_eea) consent_status_EEA = *in_eea;
                                  }));
}

void Consent::askForConsentCheck() {
  platform_.adverts.showConsentForm(
      platform_.settings.site + "/privacypolicy_en.html",
      owner_.whileOnStage([this](std::optional<std::string> status) {
        if (status)
          consentAskSettingCheck(*status == "personalized" ? kPersonalized : kNonPersonalized);
      }));
}

void Consent::consentAskSettingCheck(int choice) {
  if (choice == consent_personalized) return;
  // Has to be read before the choice is overwritten, because a choice of 1 or 2 makes it false.
  const bool first = isUserStatusEEAFirst();
  consent_personalized = choice;
  platform_.store.globals().set(kStoreKey, choice);
  saver_.storeFlushCheck();
  on_changed_(first);
}

}  // namespace mirabont
