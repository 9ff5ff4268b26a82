#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mirabont {

/// What an advert reports. Nothing is reported once the advert has been destroyed.
struct AdvertEvents {
  std::function<void()> loaded{};
  std::function<void()> failed{};
  std::function<void()> rewarded{};  ///< Of a rewarded video, before it closes.
  std::function<void()> closed{};
};

/// Destroying an advert takes it off the screen.
class Advert {
 public:
  virtual ~Advert() = default;
  virtual void load(bool personalized) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

enum class BannerSize { Adaptive, Smart, Standard };

class Banner : public Advert {
 public:
  /// In device pixels; known before it is loaded.
  virtual double height() const = 0;
  /// Centres it, with its top at that many device pixels, or else at the bottom of the screen.
  virtual void place(std::optional<double> top) = 0;
};

/// An advertising network, and its consent facility.
class AdvertService {
 public:
  struct Support {
    bool adverts = false;
    bool admob = false;
    bool interstitials = false;
    bool rewarded_videos = false;
  };

  virtual ~AdvertService() = default;

  virtual Support support() const = 0;
  /// Says whether it worked.
  virtual bool initialise(const std::string& application_id) = 0;

  virtual std::unique_ptr<Banner> makeBanner(const std::string& unit, BannerSize size,
                                             AdvertEvents events) = 0;
  virtual std::unique_ptr<Advert> makeInterstitial(const std::string& unit,
                                                   AdvertEvents events) = 0;
  virtual std::unique_ptr<Advert> makeRewardedVideo(const std::string& unit,
                                                    AdvertEvents events) = 0;

  /// Answers whether the user is in the EEA or cannot be placed; with nothing if the lookup fails.
  virtual void lookUpConsent(const std::string& publisher_id,
                             std::function<void(std::optional<bool>)> answer) = 0;
  /// Answers with the status that the form closed on, such as "personalized"; with nothing if it
  /// could not be shown.
  virtual void showConsentForm(const std::string& privacy_url,
                               std::function<void(std::optional<std::string>)> answer) = 0;
};

}  // namespace mirabont
