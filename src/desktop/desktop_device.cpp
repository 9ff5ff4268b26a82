#include "desktop/desktop_device.h"

#include <fmt/core.h>

#include <chrono>
#include <utility>

#include "desktop/report.h"
#include "desktop/sdl.h"

namespace mirabont {

std::int64_t DesktopDevice::now() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string DesktopDevice::systemLanguage() const {
  const SdlPtr<SDL_Locale, SDL_free> preferred(SDL_GetPreferredLocales());
  return preferred && preferred->language ? preferred->language : "en";
}

void DesktopDevice::openInBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) report(fmt::format("cannot open {}: {}", url, SDL_GetError()));
}

void DesktopDevice::setActive(bool active) {
  if (std::exchange(active_, active) != active && on_active_changed_) on_active_changed_(active);
}

}  // namespace mirabont
