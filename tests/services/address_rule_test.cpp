/*
 * Checks the two questions that AddressRule answers for a given server. mayFetch judges an address
 * by its text, before a request; mayConnect judges the numeric socket address that a connection
 * would go to. Both depend on where the server itself is: one on this computer opens the way to
 * local addresses, and one elsewhere closes it.
 */
#include "web/address_rule.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace mirabont {
namespace {

constexpr char kElsewhere[] = "https://games.example";
constexpr char kHere[] = "http://127.0.0.1:8080";

TEST(AddressRule, AServerElsewhereSendsTheGameOnlyToHttpsElsewhere) {
  const struct {
    const char* server;
    const char* address;
    bool fetched;
  } cases[] = {
      {kElsewhere, "https://games.example/app/a.php", true},
      {kElsewhere, "HTTPS://icons.example/a.png", true},
      {kElsewhere, "https://172.32.0.1/a.png", true},
      {kElsewhere, "http://games.example/a.png", false},
      {kElsewhere, "http://127.0.0.1:8080/", false},
      {kElsewhere, "https://127.0.0.1:8443/", false},
      {kElsewhere, "https://127.9.9.9/", false},
      {kElsewhere, "https://0x7f000001/", false},
      {kElsewhere, "https://2130706433/", false},
      {kElsewhere, "https://localhost/", false},
      {kElsewhere, "https://LocalHost:1/", false},
      {kElsewhere, "https://0.0.0.0/", false},
      {kElsewhere, "https://10.1.2.3/", false},
      {kElsewhere, "https://100.64.0.1/", false},
      {kElsewhere, "https://169.254.169.254/", false},
      {kElsewhere, "https://172.16.0.1/", false},
      {kElsewhere, "https://172.31.255.255/", false},
      {kElsewhere, "https://192.168.1.1/", false},
      {kElsewhere, "https://[::1]/", false},
      {kElsewhere, "https://[::]/", false},
      {kElsewhere, "https://[fd00::1]/", false},
      {kElsewhere, "https://[fe80::1]/", false},
      {kElsewhere, "https://[::ffff:192.168.1.1]/", false},
      {kElsewhere, "https://[::ffff:7f00:1]/", false},
      {kElsewhere, "https://games.example/a\nb", false},
      {kElsewhere, "file:///etc/passwd", false},
      {"", "https://127.0.0.1/", false},
      {"", "https://games.example/", true},
      {kHere, "http://127.0.0.1:9/", true},
      {kHere, "http://localhost/", true},
      {kHere, "https://192.168.1.1/", true},
      {kHere, "https://games.example/", true},
      {kHere, "http://games.example/", false},
      {"https://[::1]:8443", "http://[::1]:80/", true},
  };
  for (const auto& [server, address, fetched] : cases) {
    EXPECT_EQ(AddressRule(server).mayFetch(address), fetched) << server << " to " << address;
  }
}

TEST(AddressRule, AServerElsewhereConnectsToNoAddressNearby) {
  const auto connects = [](const char* server, const char* ip) {
    sockaddr_in6 v6{.sin6_family = AF_INET6};
    sockaddr_in v4{.sin_family = AF_INET};
    const AddressRule rule(server);
    if (inet_pton(AF_INET, ip, &v4.sin_addr) == 1) {
      return rule.mayConnect(reinterpret_cast<const sockaddr&>(v4));
    }
    EXPECT_EQ(inet_pton(AF_INET6, ip, &v6.sin6_addr), 1) << ip;
    return rule.mayConnect(reinterpret_cast<const sockaddr&>(v6));
  };
  for (const char* nearby : {"127.0.0.1", "127.255.0.1", "0.0.0.0", "10.0.0.1", "100.127.255.255",
                             "169.254.1.1", "172.16.5.5", "192.168.0.1", "::1", "::", "fc00::5",
                             "fe80::1", "::ffff:127.0.0.1", "::ffff:10.0.0.1"}) {
    EXPECT_FALSE(connects(kElsewhere, nearby)) << nearby;
    EXPECT_TRUE(connects(kHere, nearby)) << nearby;
  }
  for (const char* far :
       {"8.8.8.8", "100.128.0.1", "172.32.0.1", "192.169.0.1", "2001:db8::1", "::ffff:8.8.8.8"}) {
    EXPECT_TRUE(connects(kElsewhere, far)) << far;
  }
}

}  // namespace
}  // namespace mirabont
