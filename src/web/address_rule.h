#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace mirabont {

/// The longest address that is taken at all.
inline constexpr std::size_t kLongestAddress = 2048;

/// The one rule for what the game fetches, applied to every request, redirects included. A server
/// on this computer may send the game anywhere, over plain http on this computer too. A server
/// elsewhere may send it only over https, and never to this computer or to a private network,
/// whether by the address's host or by where its name leads: that is judged on each connection.
class AddressRule {
 public:
  /// The rule for a game whose server setting is `server`; with none, the rule of a server
  /// elsewhere.
  explicit AddressRule(std::string_view server);

  /// Whether a request may go to the address, as far as it says itself.
  bool mayFetch(std::string_view address) const;
  /// Whether a request may connect to that address, once its name has led there.
  bool mayConnect(const sockaddr& address) const;
  /// The proxy that a request to the address goes through, named by the environment; none for
  /// plain http and for this computer.
  std::string proxyFor(std::string_view address) const;

 private:
  bool server_is_here_;
};

/// Whether it is fit for the server's setting: an https address, or an http address of this
/// computer, with no user, query or fragment that the game's own paths could not follow.
bool isServerAddress(std::string_view address);

/// Whether it is fit for the site's setting: an https, http or file address without query or
/// fragment, since the game adds the pages' names to it.
bool isSiteAddress(std::string_view address);

}  // namespace mirabont
