#pragma once

#include <string>

namespace mirabont {

/// Names the store, and this game to the maker's server.
inline constexpr char kApplicationId[] = "com.quarven.mirabont";

/// What the settings file can say. The defaults need no network.
struct Settings {
  std::string server;  ///< The maker's server, without a trailing slash; empty for none.
  std::string site;    ///< Where the privacy pages lie, without a trailing slash.

  std::string adverts = "local";  ///< Or "off".
  std::string region = "other";   ///< What the local consent lookup reports: or "eea", "unknown".

  std::string admob_banner_code = "banner";
  std::string admob_interstitial_code = "interstitial";
  std::string admob_video_reward_code = "video-reward";
  std::string ACCOUNT_ID = "mirabont";
  std::string admob_publisher_id = "quarven";
};

}  // namespace mirabont
