/*
 * Writes settings files into temporary folders and checks what readSettings takes over, what it
 * refuses and how it words the refusal. Besides plain mistakes, the cases cover a FIFO in place of
 * the file, oversized files and keys, and addresses that merely look local. The messages are
 * tested as closely as the results: they must name the key, stay short and stay on one line.
 */
#include "desktop/settings_file.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <future>

#include "support/temp_folder.h"

namespace mirabont {
namespace {

// The folder lives just for this call, so the result must not depend on the file afterwards. The
// default path has a space, an é and a #, all of which need escaping in a URL.
Result<Settings> read(const std::string& text) {
  const TempFolder folder;
  return readSettings(writeFile(folder / "settings.json", text),
                      defaultSettings("/my games/é#/site"));
}

TEST(SettingsFile, KeepsTheDefaultsOfWhatItLeavesOut) {
  const auto settings = read(R"({"server": "https://games.example/", "ACCOUNT_ID": "a1"})");
  ASSERT_TRUE(settings) << settings.error();
  // The slash at the end is dropped.
  EXPECT_EQ(settings->server, "https://games.example");
  EXPECT_EQ(settings->ACCOUNT_ID, "a1");
  EXPECT_EQ(settings->admob_banner_code, Settings().admob_banner_code);
  // The # becomes %23, because a bare one would end the path and start a fragment.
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

TEST(SettingsFile, OnlyARegularFileIsReadAndWhatItQuotesIsCut) {
  const TempFolder folder;
  const std::filesystem::path fifo = folder / "settings.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO to read normally blocks until someone opens it to write. The call therefore
  // runs on its own thread, and the test gives up on it after 5 seconds.
  auto waiting =
      std::async(std::launch::async, [&] { return readSettings(fifo, defaultSettings("/site")); });
  if (waiting.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "a FIFO holds up the start";
    // Without this, get() below would wait for ever.
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // Lets the waiting reader go.
  }
  const auto settings = waiting.get();
  ASSERT_FALSE(settings);
  EXPECT_THAT(settings.error(), testing::HasSubstr("not a regular file"));

  // The text is valid JSON after its 70,000 spaces, so it is the size that is refused.
  EXPECT_THAT(read(std::string(70'000, ' ') + "{}").error(), testing::HasSubstr("64 KB"));
  // This file stays below 64 KB, so it is parsed and the unknown key gets quoted, but cut. The
  // braces around a text and its value make a JSON object, not an array.
  const auto vast = read(nlohmann::json{{std::string(60'000, 'k'), ""}}.dump());
  ASSERT_FALSE(vast);
  EXPECT_THAT(vast.error(), testing::HasSubstr("unknown key \"kkkk"));
  EXPECT_LT(vast.error().size(), 300u);
}

TEST(SettingsFile, TakesPlainHttpOnlyForThisComputer) {
  // Puts the address into a file under that key and tells whether it is accepted. A refusal must
  // also name the key and hold no line break, even if the address has one.
  const auto takes = [](const std::string& key, const std::string& address) {
    const auto settings = read(nlohmann::json{{key, address}}.dump());
    if (!settings) {
      EXPECT_THAT(settings.error(),
                  testing::MatchesRegex("[^\n\x7f]*\"" + key + "\" must be[^\n]*"));
    }
    return static_cast<bool>(settings);
  };
  // Local means localhost in any case, ::1 and the addresses that start with 127, with ports up to
  // 65535.
  for (const char* server :
       {"", "https://games.example:8443/a", "http://localhost", "http://127.0.0.1:8080/",
        "http://127.1.2.3", "http://[::1]:80", "http://LOCALHOST:65535"}) {
    EXPECT_TRUE(takes("server", server)) << server;
  }
  // At 30,000 characters the file is still under the size limit, so the address itself must be
  // what is refused.
  const std::string endless(30'000, 'a');
  for (const std::string& server :
       std::vector<std::string>{"http://games.example",
                                "http://localhost.games.example",
                                "http://127.0.0.1.games.example",
                                "http://localhost:80@games.example",
                                "https://",
                                "ftp://localhost",
                                "file:///etc",
                                "http://127.999.999.999",
                                "http://128.0.0.1",
                                "http://localhost:70000",
                                "http://localhost:99999999999",
                                "http://localhost:0",
                                "https://games.example/?a=1",
                                "https://" + endless,
                                "https://games.example/" + endless,
                                std::string("https://games.example\0/a", 24),
                                "https://games.example/\x7f",
                                "https://games.example/\n",
                                "https://192.168.1.1",
                                "https://[fd00::1]",
                                "https://" + std::string(15'000, '[') + std::string(15'000, ']')}) {
    EXPECT_FALSE(takes("server", server)) << server.substr(0, 60);
  }
  for (const std::string& site :
       std::vector<std::string>{"https://" + endless, "file:///a#b", "https://a.example:70000"}) {
    EXPECT_FALSE(takes("site", site)) << site.substr(0, 60);
  }
  // The site may come over plain http from another host; the server may not.
  EXPECT_TRUE(takes("site", "http://games.example/mirabont/"));
}
}  // namespace
}  // namespace mirabont
