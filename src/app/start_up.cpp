#include "app/start_up.h"

#include <fmt/core.h>

#include "app/app_root.h"
#include "app/main_content.h"

namespace mirabont {
namespace {

/// For the list and its icons together.
constexpr int kTimeOut = 15 * kFrameRate;

}  // namespace

void LoadingClip::start() {
  ancestor<AppRoot>().verticalLongDisplayPositionCheck(*this);
  child("loading_mc").play();
}

void LoadingClip::loadingStartSet() {
  // The pack was opened and checked before the first frame, so all content is there by now.
  onEveryFrame([this] { ancestor<AppRoot>().show(2); });
}

void StartAnimation::enterFrame(int frame) {
  if (frame == symbol().frame_count) ancestor<LoadingClip>().loadingStartSet();
}

void LogoOut::start() {
  const Platform& platform = ancestor<AppRoot>().platform();
  if (platform.settings.server.empty()) return goLogoFinish();

  const auto url = fmt::format("{}/app/setting/app_icon_list_{}.php?r={}", platform.settings.server,
                               device_code, platform.device.now());
  requests_.push_back(platform.http.post(url, {{"application_id", kApplicationId}},
                                         [this](auto text) { startFileLoadComplete(text); }));
  onEveryFrame([this] {
    if (++loader_timeout_cnt > kTimeOut) goLogoFinish();
  });
}

void LogoOut::startFileLoadComplete(const std::optional<std::string>& text) {
  auto reply = text ? OtherAppsReply::parse(*text) : std::nullopt;
  if (!reply) return goLogoFinish();
  auto& root = ancestor<AppRoot>();
  root.header().header_rotation_time = reply->header_rotation_time;
  apps_ = std::move(reply->apps);
  if (apps_.empty()) return goLogoFinish();

  for (OtherApp& app : apps_) {
    requests_.push_back(root.platform().http.loadImage(app.image_url, [this, &app](auto icon) {
      app.icon = std::move(icon);
      if (++image_count == apps_.size()) goLogoFinish();
    }));
  }
}

void LogoOut::goLogoFinish() {
  requests_.clear();
  onEveryFrame({});
  std::erase_if(apps_, [](const OtherApp& app) { return !app.icon; });
  ancestor<MainContent>().icon_info_array = std::move(apps_);
  play();
  ancestor<AppRoot>().startAdvSet();
}

void LogoOut::enterFrame(int frame) {
  if (frame == symbol().frame_count) ancestor<MainContent>().show("in_title");
}

}  // namespace mirabont
