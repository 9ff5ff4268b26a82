/*
 * Plays adverts and a consent form as clips on a stage of its own and tells the callers what
 * became of them. Cards and consent calls do not answer directly: they queue a report in
 * `waiting_`, and `poll` runs those that are due, so without regular polls no caller hears
 * anything. Cards keep a reference to the service, which therefore has to outlive them.
 */
#include "platform/local_adverts.h"

#include <algorithm>
#include <iterator>

#include "platform/language.h"

namespace mirabont {
namespace {

constexpr Size kDesign{720, 1280};
constexpr Size kBannerArt{720, 116};
/// How long a rewarded video takes to load again once one has been shown, as on a network, where
/// a hint asked for soon after another has to make do with an interstitial.
constexpr std::int64_t kVideoReloadMs = 30'000;

// The scale that brings the banner art to the wanted height in design units: Standard gives 100 /
// 116, about 0.86, and so a banner about 621 wide.
double bannerScale(BannerSize size) {
  switch (size) {
    case BannerSize::Adaptive: return 1;
    case BannerSize::Smart: return 108 / kBannerArt.height;
    case BannerSize::Standard: break;
  }
  return 100 / kBannerArt.height;
}

}  // namespace

/// What all local adverts share: unless they say otherwise they load at once, and they report at
/// the next poll.
template <class Interface>
class LocalAdverts::Card : public Interface {
 public:
  Card(LocalAdverts& service, AdvertEvents events)
      : service_(service), events_(std::make_shared<AdvertEvents>(std::move(events))) {}
  // The events go with the card, so reports still in the queue fall silent too.
  ~Card() override { takeDown(); }

  void load(bool /*personalized*/) override {
    loaded_ = true;
    report(&AdvertEvents::loaded);
  }
  bool isLoaded() const override { return loaded_; }

 protected:
  void report(std::function<void()> AdvertEvents::*event) { reportAt(0, event); }
  /// Reports at the first poll from that wall-clock time on; `first` runs just before.
  void reportAt(std::int64_t due, std::function<void()> AdvertEvents::*event,
                std::function<void()> first = {}) {
    // The events live as long as the card, so while they are there, so is the card.
    service_.waiting_.push_back({due, [alive = std::weak_ptr(events_), event, first] {
                                   // Holding the events here keeps the callback alive while it
                                   // runs, even if it destroys the card.
                                   const auto events = alive.lock();
                                   if (!events) return;
                                   if (first) first();
                                   if (*events.*event) (*events.*event)();
                                 }});
  }
  void takeDown() {
    // The pointer is cleared first, so taking down a card that is not showing does nothing.
    if (Clip* clip = std::exchange(clip_, nullptr)) clip->parent()->removeChild(*clip);
  }

  LocalAdverts& service_;
  std::shared_ptr<AdvertEvents> events_;
  bool loaded_ = false;
  Clip* clip_ = nullptr;
};

class LocalAdverts::BannerCard : public Card<Banner> {
 public:
  BannerCard(LocalAdverts& service, BannerSize size, AdvertEvents events)
      : Card(service, std::move(events)), scale_(bannerScale(size)) {}

  double height() const override {
    // In screen units: the design height times the vertical scale of the stage, rounded down.
    return std::floor(kBannerArt.height * scale_ * service_.stageToScreen().d);
  }
  // Takes effect at the next `show`; a banner already up stays where it is.
  void place(std::optional<double> top) override { top_ = top; }
  void show() override {
    // Showing again replaces the clip instead of stacking a second one.
    takeDown();
    clip_ = &service_.present("banner_mc", "AdvertBanner");
    // `top` is in screen units; without one the banner sits at the bottom edge of the screen.
    const double top = top_.value_or(service_.device_.screenSize().height - height());
    clip_->setScale(scale_);
    // The two coordinates come from different spaces: x is centred in the design width, while y is
    // a screen position taken back to the stage.
    clip_->setPosition({(kDesign.width - kBannerArt.width * scale_) / 2,
                        service_.stageToScreen().inverted().map(Point{0, top}).y});
  }

 private:
  double scale_;
  std::optional<double> top_;
};

/// Can be closed at any time. A video that has played to its end has earned its reward.
class LocalAdverts::FullScreenCard : public Card<Advert> {
 public:
  FullScreenCard(LocalAdverts& service, bool video, AdvertEvents events)
      : Card(service, std::move(events)), video_(video) {}

  void load(bool personalized) override {
    // An interstitial, and a video not yet shown, load at once.
    if (!video_ || !shown_) return Card::load(personalized);
    // `loaded_` is set only when the report runs, so `isLoaded` stays false during the wait and is
    // already true when the caller hears of it.
    reportAt(service_.device_.now() + kVideoReloadMs, &AdvertEvents::loaded,
             [this] { loaded_ = true; });
  }

  void show() override {
    // Each load pays for one showing; without one this does nothing, and no event follows.
    if (!std::exchange(loaded_, false)) return;
    shown_ = true;
    clip_ = &service_.present("screen_mc", video_ ? "AdvertVideo" : "AdvertInterstitial");
    clip_->onTap([this](Clip& target) {
      if (!target.name().ends_with("_btn")) return;
      takeDown();
      report(&AdvertEvents::closed);
    });
    if (!video_) return;
    clip_->onEveryFrame([this] {
      // The video counts as played to its end once its clip has stopped.
      if (clip_->playing()) return;
      clip_->onEveryFrame({});
      // `present` set the language only on the clips there at the start, so the tree is gone
      // through again.
      showLanguage(*clip_, service_.language_);
      report(&AdvertEvents::rewarded);
    });
  }

 private:
  bool video_;
  bool shown_ = false;
};

LocalAdverts::LocalAdverts(const ArtLibrary& library, const Settings& settings, Device& device,
                           Store& store, Stage::ErrorHandler on_error)
    : settings_(settings),
      device_(device),
      store_(store),
      stage_(library, registry_, std::move(on_error)),
      language_(displayLanguage(store, device)) {
  // These names need no behaviour of their own, so each is registered as a plain `Clip`. This
  // comes before `open`, which already uses the first.
  for (const char* name :
       {"AdvertLayers", "AdvertBanner", "AdvertInterstitial", "AdvertVideo", "ConsentForm"}) {
    registry_.add<Clip>(name);
  }
  stage_.open("AdvertLayers");
}

Matrix LocalAdverts::stageToScreen() const {
  return fitToScreen(kDesign, device_.screenSize(), Alignment::Centre);
}

void LocalAdverts::poll() {
  // A language chosen while adverts are up reaches them here, at the next poll.
  if (const auto now = displayLanguage(store_, device_); now != language_) {
    language_ = now;
    showLanguage(stage_.root(), language_);
  }
  // In the order in which they were made. What they report in turn waits for the next poll.
  const auto due = std::ranges::stable_partition(
      waiting_, [now = device_.now()](const Waiting& report) { return report.due > now; });
  // The due reports are moved out before any runs, because a report may add to `waiting_` and so
  // move its contents.
  std::vector<Waiting> reports(std::make_move_iterator(due.begin()),
                               std::make_move_iterator(due.end()));
  waiting_.erase(due.begin(), due.end());
  for (const Waiting& report : reports) report.report();
}

Clip& LocalAdverts::present(std::string_view layer, std::string_view class_name) {
  Clip& clip = stage_.root().child(layer).addChild(class_name);
  // Frames count from 1: with three of them, turns 1, 2 and 3 show frames 2, 3 and 1. The turn is
  // shared by all kinds of advert.
  if (Clip* card = clip.findChild("card_mc")) card->show(++turn_ % card->symbol().frame_count + 1);
  showLanguage(clip, language_);
  return clip;
}

AdvertService::Support LocalAdverts::support() const {
  // Any other setting switches every kind off together.
  const bool on = settings_.adverts == "local";
  return {on, on, on, on};
}

std::unique_ptr<Banner> LocalAdverts::makeBanner(const std::string&, BannerSize size,
                                                 AdvertEvents events) {
  return std::make_unique<BannerCard>(*this, size, std::move(events));
}

std::unique_ptr<Advert> LocalAdverts::makeInterstitial(const std::string&, AdvertEvents events) {
  return std::make_unique<FullScreenCard>(*this, false, std::move(events));
}

std::unique_ptr<Advert> LocalAdverts::makeRewardedVideo(const std::string&, AdvertEvents events) {
  return std::make_unique<FullScreenCard>(*this, true, std::move(events));
}

void LocalAdverts::lookUpConsent(const std::string&,
                                 std::function<void(std::optional<bool>)> answer) {
  // With adverts off the answer is nothing, meaning unknown; otherwise every region except "other"
  // counts as inside.
  const auto in_eea = support().adverts ? std::optional(settings_.region != "other") : std::nullopt;
  waiting_.push_back({0, [=] { answer(in_eea); }});
}

void LocalAdverts::showConsentForm(const std::string& privacy_url,
                                   std::function<void(std::optional<std::string>)> answer) {
  Clip& form = present("screen_mc", "ConsentForm");
  form.child("privacy_btn").onTap([=, this](Clip&) { device_.openInBrowser(privacy_url); });
  // Each status is both the start of its button's name and the answer given.
  for (const std::string status : {"personalized", "non_personalized"}) {
    form.child(status + "_btn").onTap([=, this, &form](Clip&) {
      form.parent()->removeChild(form);
      waiting_.push_back({0, [=] { answer(status); }});
    });
  }
}

}  // namespace mirabont
