#pragma once

#include <cstddef>
#include <string_view>

namespace mirabont {

/// The longest address that is taken at all.
inline constexpr std::size_t kLongestAddress = 2048;

/// The one rule for what the game fetches, applied to the server's setting and to every request,
/// redirects included: https from anywhere, plain http only from this computer.
bool mayFetch(std::string_view address);

/// Whether it is fit for the server's setting: fetchable, with no user, query or fragment that the
/// game's own paths could not follow.
bool isServerAddress(std::string_view address);

/// Whether it is fit for the site's setting: an https, http or file address without query or
/// fragment, since the game adds the pages' names to it.
bool isSiteAddress(std::string_view address);

}  // namespace mirabont
