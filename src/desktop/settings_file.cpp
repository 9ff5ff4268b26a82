/*
 * Builds the default settings and lays a JSON settings file over them. readSettings() reads and
 * parses the file, looks up each name in the kKeys table, and lets assign() store the text through
 * a pointer to the field and check it. The first problem ends the reading with a message that
 * names the file and the fault. The work is done on a copy, so a failure hands back no
 * half-changed settings.
 */
#include "desktop/settings_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <nlohmann/json.hpp>

#include "platform/file_system.h"
#include "web/address_rule.h"

namespace mirabont {
namespace {

/// Far more than any settings file needs.
constexpr std::size_t kLargestSettings = 64 << 10;

struct Key {
  std::string_view name;
  std::string Settings::*field;
  bool (*fits)(std::string_view) = nullptr;  ///< Only where not every text will do.
  std::string_view expected = "a text";
};

// The choices are named arrays because a string literal cannot be a template argument. As text is
// a string_view, == compares characters, not pointers.
template <const char*... kChoices>
bool isOneOf(std::string_view text) {
  return ((text == kChoices) || ...);
}
constexpr char kLocal[] = "local", kOff[] = "off";
constexpr char kOther[] = "other", kEea[] = "eea", kUnknown[] = "unknown";

// Entries without a check take any text, even an empty one. The expected text ends the sentence
// that readSettings() begins with the key and "must be".
constexpr Key kKeys[] = {
    {"server", &Settings::server,
     [](std::string_view text) { return text.empty() || isServerAddress(text); },
     "an https address off any private network, or an http address of this computer"},
    {"site", &Settings::site, isSiteAddress, "an https, http or file address"},
    {"adverts", &Settings::adverts, isOneOf<kLocal, kOff>, R"("local" or "off")"},
    {"region", &Settings::region, isOneOf<kOther, kEea, kUnknown>,
     R"("other", "eea" or "unknown")"},
    {"admob_banner_code", &Settings::admob_banner_code},
    {"admob_interstitial_code", &Settings::admob_interstitial_code},
    {"admob_video_reward_code", &Settings::admob_video_reward_code},
    {"ACCOUNT_ID", &Settings::ACCOUNT_ID},
    {"admob_publisher_id", &Settings::admob_publisher_id},
};

/// Sets the key's field, and says whether the value was fit for it.
bool assign(Settings& settings, const Key& key, const nlohmann::json& value) {
  if (!value.is_string()) return false;
  // Stored before it is checked, so a refused value stays in the field; readSettings() then drops
  // the whole copy.
  std::string& text = settings.*key.field = value.get<std::string>();
  if (!key.fits) return true;
  while (text.ends_with('/')) text.pop_back();
  // Trailing slashes are gone by now, so "off/" is stored and accepted as "off"; unchecked fields
  // keep theirs.
  return key.fits(text);
}

/// A name from the file as the message shows it: in quotes, escaped, and cut short.
std::string shownName(std::string_view name) {
  constexpr std::size_t kLongest = 40;
  const bool cut = name.size() > kLongest;
  // The cut at 40 bytes can split a UTF-8 character; the replace handler keeps dump() from
  // throwing on the broken half.
  const std::string shown = nlohmann::json(std::string(name.substr(0, kLongest)))
                                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return cut ? shown + "..." : shown;
}

std::string fileAddress(const std::filesystem::path& path) {
  std::string address = "file://";
  for (const unsigned char c : std::filesystem::absolute(path).generic_string()) {
    // Bytes outside this set become %XX: a space turns into %20. The unsigned type keeps isalnum()
    // within the range it accepts.
    const bool plain =
        c < 0x80 && (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_');
    address += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return address;
}

}  // namespace

Settings defaultSettings(const std::filesystem::path& local_site) {
  return {.site = fileAddress(local_site)};
}

Result<Settings> readSettings(const std::filesystem::path& file, Settings settings) {
  const auto fault = [&file](const std::string& what) {
    return Failure{fmt::format("settings file {}: {}", file.string(), what)};
  };
  FileSystem files;
  const auto text = readRegularFile(files, file, kLargestSettings);
  if (!text && errno == EINVAL) return fault("is not a regular file of at most 64 KB");
  if (!text) return fault("cannot be read");
  // Bad syntax gives a discarded value instead of an exception; that is no object, so it shares
  // the message below.
  const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return fault("is not a JSON object");

  for (const auto& [name, value] : json.items()) {
    const auto* key = std::ranges::find(kKeys, name, &Key::name);
    if (key == std::end(kKeys)) return fault("unknown key " + shownName(name));
    if (!assign(settings, *key, value)) {
      return fault(fmt::format("\"{}\" must be {}", name, key->expected));
    }
  }
  return settings;
}

}  // namespace mirabont
