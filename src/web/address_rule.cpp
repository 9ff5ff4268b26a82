#include "web/address_rule.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/http.h"

namespace mirabont {
namespace {

/// What the rules look at, as libcurl reads the address; libcurl parses without recursion, and
/// the length is bounded before it is asked.
struct Address {
  std::string scheme;
  std::string host;
  bool extras = false;  ///< A user, password, query or fragment.
};

std::optional<std::string> part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return std::nullopt;
  std::string copy = text;
  curl_free(text);
  return copy;
}

std::optional<Address> parse(std::string_view text) {
  if (text.empty() || text.size() > kLongestAddress) return std::nullopt;
  // A NUL would end the text that libcurl is given, and the rest would go unseen.
  if (std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == 0x7f; })) {
    return std::nullopt;
  }
  const std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  // Ports beyond 65535 are refused by the parser already; 0 is no port to connect to.
  if (part(url.get(), CURLUPART_PORT) == "0") return std::nullopt;
  Address address{.scheme = part(url.get(), CURLUPART_SCHEME).value_or(""),
                  .host = part(url.get(), CURLUPART_HOST).value_or("")};
  for (const CURLUPart extra :
       {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_QUERY, CURLUPART_FRAGMENT}) {
    address.extras = address.extras || part(url.get(), extra).has_value();
  }
  return address;
}

/// This computer, a private network or a link: 0/8, 10/8, 100.64/10, 127/8, 169.254/16,
/// 172.16/12 and 192.168/16.
bool isNearby(const in_addr& address) {
  const std::uint32_t ip = ntohl(address.s_addr);
  const auto in = [ip](std::uint32_t net, int bits) {
    return (ip >> (32 - bits)) == (net >> (32 - bits));
  };
  return in(0x00000000, 8) || in(0x0a000000, 8) || in(0x64400000, 10) || in(0x7f000000, 8) ||
         in(0xa9fe0000, 16) || in(0xac100000, 12) || in(0xc0a80000, 16);
}

/// The same for IPv6: ::, ::1, fc00::/7, fe80::/10, and IPv4 addresses written as IPv6.
bool isNearby(const in6_addr& address) {
  const unsigned char* bytes = address.s6_addr;
  if (IN6_IS_ADDR_V4MAPPED(&address)) {
    in_addr v4{};
    std::memcpy(&v4.s_addr, bytes + 12, 4);
    return isNearby(v4);
  }
  return IN6_IS_ADDR_UNSPECIFIED(&address) || IN6_IS_ADDR_LOOPBACK(&address) ||
         (bytes[0] & 0xfe) == 0xfc || IN6_IS_ADDR_LINKLOCAL(&address);
}

/// A host that names this computer, whatever its name resolves to.
bool isThisComputer(std::string_view host) {
  std::string lower(host);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  in_addr v4{};
  return lower == "localhost" || lower == "[::1]" ||
         (inet_pton(AF_INET, lower.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127);
}

/// A host written as an address of this computer or of a private network. The parser has already
/// written numeric IPv4 hosts as four decimal parts.
bool isNearbyHost(const std::string& host) {
  if (isThisComputer(host)) return true;
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return isNearby(v4);
  return host.starts_with('[') && host.ends_with(']') &&
         inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 && isNearby(v6);
}

/// An address that the game may send requests to, by the rule for a server here or elsewhere.
bool fetchable(const Address& address, bool server_is_here) {
  if (address.host.empty()) return false;
  if (server_is_here) {
    return address.scheme == "https" || (address.scheme == "http" && isThisComputer(address.host));
  }
  return address.scheme == "https" && !isNearbyHost(address.host);
}

}  // namespace

AddressRule::AddressRule(std::string_view server) {
  const auto parsed = parse(server);
  server_is_here_ = parsed && isThisComputer(parsed->host);
}

bool AddressRule::mayFetch(std::string_view address) const {
  const auto parsed = isWebAddress(address) ? parse(address) : std::nullopt;
  return parsed && fetchable(*parsed, server_is_here_);
}

bool AddressRule::mayConnect(const sockaddr& address) const {
  if (server_is_here_) return true;
  if (address.sa_family == AF_INET) {
    return !isNearby(reinterpret_cast<const sockaddr_in&>(address).sin_addr);
  }
  if (address.sa_family == AF_INET6) {
    return !isNearby(reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
  }
  return false;
}

std::string AddressRule::proxyFor(std::string_view address) const {
  const auto parsed = parse(address);
  if (!parsed || parsed->scheme != "https" || isThisComputer(parsed->host)) return "";
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    const char* proxy = std::getenv(name);
    if (proxy && *proxy) return proxy;
  }
  return "";
}

bool isServerAddress(std::string_view address) {
  const auto parsed = isWebAddress(address) ? parse(address) : std::nullopt;
  return parsed && !parsed->extras &&
         fetchable(*parsed, /*server_is_here=*/isThisComputer(parsed->host));
}

bool isSiteAddress(std::string_view address) {
  const auto parsed = parse(address);
  if (!parsed || parsed->extras) return false;
  if (parsed->scheme == "file") return true;
  return (parsed->scheme == "https" || parsed->scheme == "http") && !parsed->host.empty();
}

}  // namespace mirabont
