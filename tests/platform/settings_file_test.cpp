/*
 * Writes short JSON texts to a temporary settings file and checks what readSettings accepts, what
 * it fills in from the defaults and which complaint it gives.
 */
#include "platform/settings_file.h"

#include <gmock/gmock.h>

#include "support/temp_folder.h"

namespace mirabont {
namespace {

Result<Settings> read(const std::string& text) {
  const TempFolder folder;
  // The default site is a path with a space, a non-ASCII letter and a '#'. In a file address they
  // must become %20, %C3%A9 and %23; a bare '#' would start a fragment and cut the path short.
  return readSettings(writeFile(folder / "settings.json", text),
                      defaultSettings("/my games/é#/site"));
}

TEST(SettingsFile, KeepsTheDefaultsOfWhatItLeavesOut) {
  const auto settings = read(R"({"server": "https://games.example/", "ACCOUNT_ID": "a1"})");
  ASSERT_TRUE(settings) << settings.error();
  // The slash at the end of the server is dropped.
  EXPECT_EQ(settings->server, "https://games.example");
  EXPECT_EQ(settings->ACCOUNT_ID, "a1");
  EXPECT_EQ(settings->admob_banner_code, Settings().admob_banner_code);
  EXPECT_EQ(settings->site, "file:///my%20games/%C3%A9%23/site");
}

TEST(SettingsFile, NamesWhatIsWrong) {
  for (const auto& [text, complaint] : std::map<std::string, std::string>{
           {"{", "not a JSON object"},
           {"[]", "not a JSON object"},
           {R"({"sever": ""})", R"(unknown key "sever")"},
           {R"({"ACCOUNT_ID": 5})", R"("ACCOUNT_ID" must be a text)"},
           {R"({"site": "--help"})", R"("site" must be)"}}) {
    const auto settings = read(text);
    ASSERT_FALSE(settings) << text;
    EXPECT_THAT(settings.error(), testing::HasSubstr(complaint));
  }
}

TEST(SettingsFile, TakesPlainHttpOnlyForThisComputer) {
  const auto takes = [](const std::string& server) {
    // The server is pasted into the JSON unescaped, so the cases must hold no quotes or
    // backslashes.
    return static_cast<bool>(read(R"({"server": ")" + server + R"("})"));
  };
  for (const char* server : {"", "https://games.example:8443/a", "http://localhost",
                             "http://127.0.0.1:8080/", "http://[::1]:80"}) {
    EXPECT_TRUE(takes(server)) << server;
  }
  for (const char* server :
       {"http://games.example", "http://localhost.games.example", "http://127.0.0.1.games.example",
        "http://localhost:80@games.example", "https://", "ftp://localhost", "file:///etc"}) {
    EXPECT_FALSE(takes(server)) << server;
  }
}

}  // namespace
}  // namespace mirabont
