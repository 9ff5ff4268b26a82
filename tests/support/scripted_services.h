#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/advert_service.h"
#include "platform/http.h"
#include "platform/web_view.h"

namespace mirabont {

/// An advert service that does what a test tells it, when it tells it. Left alone, loads succeed.
class ScriptedAdverts : public AdvertService {
 public:
  enum class Loads { Succeed, Fail, Hang };

  /// One advert that the game holds.
  class Unit : public Banner {
   public:
    Unit(ScriptedAdverts& service, Unit*& place, std::string name, AdvertEvents events);
    ~Unit() override;

    void load(bool personalized) override;
    bool isLoaded() const override { return loaded; }
    void show() override;
    double height() const override { return service_.banner_heights.at(name); }
    void place(std::optional<double> at) override { top = at; }

    const std::string name;
    const AdvertEvents events;
    bool loaded = false;
    bool loading = false;
    bool showing = false;
    std::optional<double> top;

   private:
    ScriptedAdverts& service_;
    Unit*& place_;
  };

  Support support() const override { return supported; }
  bool initialise(const std::string&) override { return true; }
  std::unique_ptr<Banner> makeBanner(const std::string&, BannerSize, AdvertEvents) override;
  std::unique_ptr<Advert> makeInterstitial(const std::string&, AdvertEvents) override;
  std::unique_ptr<Advert> makeRewardedVideo(const std::string&, AdvertEvents) override;
  void lookUpConsent(const std::string&, std::function<void(std::optional<bool>)> answer) override {
    lookup = std::move(answer);
  }
  void showConsentForm(const std::string&,
                       std::function<void(std::optional<std::string>)> answer) override {
    form = std::move(answer);
  }

  /// Answers the lookup and the loads, as a real service does between frames.
  void poll();
  /// The requests since the last call, such as "video" or "interstitial non-personalized".
  std::vector<std::string> takeRequests() { return std::exchange(requests_, {}); }

  // What a test sets.
  Support supported{true, true, true, true};
  std::optional<bool> in_eea = false;
  std::map<std::string, Loads> loads;  ///< By the unit's name.
  std::map<std::string, double> banner_heights{
      {"adaptive", 150}, {"smart", 120}, {"standard", 100}};

  // What the game holds or awaits.
  Unit* banner = nullptr;
  Unit* interstitial = nullptr;
  Unit* video = nullptr;
  std::function<void(std::optional<bool>)> lookup;
  std::function<void(std::optional<std::string>)> form;

 private:
  std::vector<std::string> requests_;
};

/// A network on which nothing is ever answered.
class SilentHttp : public Http {
 public:
  std::unique_ptr<Request> post(const std::string&, const Form&,
                                std::function<void(std::optional<std::string>)>) override {
    return std::make_unique<Request>();
  }
  std::unique_ptr<Request> loadImage(const std::string&,
                                     std::function<void(std::shared_ptr<const Bitmap>)>) override {
    return std::make_unique<Request>();
  }
};

/// Remembers what it is asked to do; a test raises its events.
class ScriptedWebView : public WebView {
 public:
  bool supported() const override { return is_supported; }
  void setEvents(Events handlers) override { events = std::move(handlers); }
  void load(const std::string& url) override { urls.push_back(url); }
  void setViewport(const Rect& area) override { viewport = area; }
  void setAttached(bool on) override { attached = on; }

  bool is_supported = true;
  Events events;
  std::vector<std::string> urls;
  Rect viewport;
  bool attached = false;
};

}  // namespace mirabont
