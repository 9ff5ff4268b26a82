#include "web/address_rule.h"

#include <curl/curl.h>

#include <array>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>
#include <string>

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

/// The parser has already written numeric IPv4 hosts as four decimal parts.
bool isLoopbackIpv4(std::string_view host) {
  std::array<int, 4> parts{};
  const char* at = host.data();
  const char* end = host.data() + host.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 && (at == end || *at++ != '.')) return false;
    const auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc() || next == at || parts[i] > 255) return false;
    at = next;
  }
  return at == end && parts[0] == 127;
}

bool isThisComputer(std::string_view host) {
  std::string lower(host);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "localhost" || lower == "[::1]" || isLoopbackIpv4(lower);
}

bool fetchable(const Address& address) {
  if (address.host.empty()) return false;
  return address.scheme == "https" || (address.scheme == "http" && isThisComputer(address.host));
}

}  // namespace

bool mayFetch(std::string_view address) {
  const auto parsed = parse(address);
  return parsed && fetchable(*parsed);
}

bool isServerAddress(std::string_view address) {
  const auto parsed = parse(address);
  return parsed && fetchable(*parsed) && !parsed->extras;
}

bool isSiteAddress(std::string_view address) {
  const auto parsed = parse(address);
  if (!parsed || parsed->extras) return false;
  if (parsed->scheme == "file") return true;
  return (parsed->scheme == "https" || parsed->scheme == "http") && !parsed->host.empty();
}

}  // namespace mirabont
