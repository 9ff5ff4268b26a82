#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clip.h"

namespace mirabont {

inline constexpr int APPS_MAX = 8;

/// One of the maker's other apps.
struct OtherApp {
  std::string image_url;
  std::string app_url;
  std::shared_ptr<const Bitmap> icon;
};

/// The server's reply.
struct OtherAppsReply {
  /// Nothing if it is not XML. Entries with any but web addresses are left out.
  static std::optional<OtherAppsReply> parse(const std::string& xml);

  int header_rotation_time = 0;  ///< In frames.
  std::vector<OtherApp> apps;
};

/// Fills a clip's places "app1_btn" and so on with the apps' icons, the first at its own size, and
/// has a tap open the app's page. With no apps, hides the heading `new_mc`.
void appIconView(Clip& holder, int places, double first_size);

/// A small row of icons, for the foot of a screen.
class OtherAppStrip : public Clip {
  void start() override;
};

}  // namespace mirabont
