/*
 * Plays the advert service under a test's control. Each Unit enters itself in the service's
 * pointer for its kind, so that poll() can reach adverts the game owns; load() only records the
 * request, and poll() settles it later.
 */
#include "support/scripted_services.h"

namespace mirabont {

ScriptedAdverts::Unit::Unit(ScriptedAdverts& service, Unit*& place, std::string name,
                            AdvertEvents events)
    : name(std::move(name)), events(std::move(events)), service_(service), place_(place) {
  place_ = this;
}

ScriptedAdverts::Unit::~Unit() {
  // A newer unit may have taken the place already, and its pointer must survive the old one's end.
  if (place_ == this) place_ = nullptr;
}

void ScriptedAdverts::Unit::load(bool personalized) {
  loading = true;
  service_.requests_.push_back(name + (personalized ? "" : " non-personalized"));
}

void ScriptedAdverts::Unit::show() {
  showing = true;
  loaded = false;
}

std::unique_ptr<Banner> ScriptedAdverts::makeBanner(const std::string&, BannerSize size,
                                                    AdvertEvents events) {
  // Indexed by BannerSize, so the order must match that enum; the names are also the keys of
  // banner_heights and loads.
  constexpr const char* kNames[] = {"adaptive", "smart", "standard"};
  return std::make_unique<Unit>(*this, banner, kNames[static_cast<int>(size)], std::move(events));
}

std::unique_ptr<Advert> ScriptedAdverts::makeInterstitial(const std::string&, AdvertEvents events) {
  return std::make_unique<Unit>(*this, interstitial, "interstitial", std::move(events));
}

std::unique_ptr<Advert> ScriptedAdverts::makeRewardedVideo(const std::string&,
                                                           AdvertEvents events) {
  return std::make_unique<Unit>(*this, video, "video", std::move(events));
}

void ScriptedAdverts::poll() {
  if (const auto answer = std::exchange(lookup, {})) answer(in_eea);
  for (Unit* unit : {banner, interstitial, video}) {
    // A name without an entry gets Loads::Succeed, the enum's zero value. A hanging unit stays
    // loading, so a later poll can still answer it.
    if (!unit || !unit->loading || loads[unit->name] == Loads::Hang) continue;
    unit->loading = false;
    unit->loaded = loads[unit->name] == Loads::Succeed;
    // The flags are set first, so a handler sees the outcome and may call load() again.
    if (const auto& event = unit->loaded ? unit->events.loaded : unit->events.failed) event();
  }
}

}  // namespace mirabont
