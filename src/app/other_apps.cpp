/*
 * Turns the server's XML reply into a list of apps and a header reload time, and fills a clip's
 * buttons from the list that MainContent holds.
 */
#include "app/other_apps.h"

#include <fmt/core.h>

#include <charconv>
#include <limits>
#include <pugixml.hpp>

#include "app/app_root.h"
#include "app/main_content.h"

namespace mirabont {
namespace {

constexpr double kIconSize = 48;

int secondsToFrames(std::string_view text) {
  // Dividing by the frame rate first keeps the product in secondsToFrames() within an int.
  constexpr std::int64_t kLongest = std::numeric_limits<int>::max() / kFrameRate - 1;
  // Stays 0 if the text is no number or too large for 64 bits; a negative number is raised to 0
  // below.
  std::int64_t seconds = 0;
  std::from_chars(text.data(), text.data() + text.size(), seconds);
  return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, kLongest)) * kFrameRate;
}

}  // namespace

std::optional<OtherAppsReply> OtherAppsReply::parse(const std::string& xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size(),
                            pugi::parse_default | pugi::parse_trim_pcdata)) {
    return std::nullopt;
  }
  const pugi::xml_node root = document.document_element();
  OtherAppsReply reply{.header_rotation_time =
                           secondsToFrames(root.child_value("header_rotation_time"))};
  const std::string base = root.child_value("icon_image_url");
  for (const pugi::xml_node entry : root.children("icon_list")) {
    // Only accepted entries count towards the limit, so one with a bad address does not use up a
    // place.
    if (reply.apps.size() == APPS_MAX) break;
    // The two parts are joined as they are, so the base has to bring its own closing slash.
    OtherApp app{.image_url = base + entry.attribute("image").value(),
                 .app_url = entry.child_value()};
    if (isWebAddress(app.image_url) && isWebAddress(app.app_url))
      reply.apps.push_back(std::move(app));
  }
  return reply;
}

void appIconView(Clip& holder, int places, double first_size) {
  const auto& apps = holder.ancestor<MainContent>().icon_info_array;
  Device& device = holder.ancestor<AppRoot>().platform().device;
  holder.child("new_mc").setVisible(!apps.empty());
  for (int place = 1; place <= places; ++place) {
    Clip& button = holder.child(fmt::format("app{}_btn", place));
    // With three apps and five places, the first three buttons show and the last two are hidden.
    button.setVisible(place <= std::ssize(apps));
    if (!button.visible()) continue;
    const OtherApp& app = apps[place - 1];
    const double size = place == 1 ? first_size : kIconSize;
    // Centres the icon on the button's origin: a size of 56 runs from -28 to 28.
    button.setBitmap(app.icon, {-size / 2, -size / 2, size, size});
    // The address is copied into the handler, which therefore does not depend on the list staying
    // unchanged.
    button.onTap([&device, url = app.app_url](Clip&) { device.openInBrowser(url); });
  }
}

void OtherAppStrip::start() { appIconView(*this, 5, 56); }

}  // namespace mirabont
