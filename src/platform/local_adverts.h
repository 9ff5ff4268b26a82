#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/advert_service.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "platform/stage.h"
#include "platform/store.h"

namespace mirabont {

/// An advert service that needs no network: its adverts are drawn cards for the game's own
/// episodes. It plays them on a stage of its own, which a host shows in front of the game.
class LocalAdverts : public AdvertService {
 public:
  LocalAdverts(const ArtLibrary& library, const Settings& settings, Device& device, Store& store,
               Stage::ErrorHandler on_error);

  Stage& stage() { return stage_; }
  Matrix stageToScreen() const;
  /// Reports what has happened since the last call. Call it between the game's frames.
  void poll();

  Support support() const override;
  bool initialise(const std::string& /*application_id*/) override { return true; }
  std::unique_ptr<Banner> makeBanner(const std::string& unit, BannerSize size,
                                     AdvertEvents events) override;
  std::unique_ptr<Advert> makeInterstitial(const std::string& unit, AdvertEvents events) override;
  std::unique_ptr<Advert> makeRewardedVideo(const std::string& unit, AdvertEvents events) override;
  void lookUpConsent(const std::string& publisher_id,
                     std::function<void(std::optional<bool>)> answer) override;
  void showConsentForm(const std::string& privacy_url,
                       std::function<void(std::optional<std::string>)> answer) override;

 private:
  template <class Interface>
  class Card;
  class BannerCard;
  class FullScreenCard;

  /// Puts a clip of the library on one of the root's layers, showing the next episode in turn.
  Clip& present(std::string_view layer, std::string_view class_name);

  const Settings& settings_;
  Device& device_;
  Store& store_;
  ClipRegistry registry_;
  Stage stage_;
  /// What is to be reported, each at the first poll from its wall-clock time on.
  struct Waiting {
    std::int64_t due = 0;
    std::function<void()> report;
  };
  std::vector<Waiting> waiting_;
  std::string language_;
  int turn_ = 0;
};

}  // namespace mirabont
