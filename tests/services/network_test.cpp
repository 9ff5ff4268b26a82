/*
 * Runs the game with its real HTTP client and web view against a server in this process, and
 * checks that bad lists, icons, pages and addresses cost no more than their own part. Network
 * swaps the handlers behind fixed paths, restarts the game with reachHome and reads how the header
 * ended. Its poll hook drives both clients and keeps the longest time they took, which shows
 * whether a page or picture held the game up. The tests at the end use a bare Listener to see
 * whether a connection is made at all.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

#include "app/app_root.h"
#include "app/main_content.h"
#include "desktop/renderer.h"
#include "platform/file_store.h"
#include "platform/pack.h"
#include "support/jpeg_file.h"
#include "support/temp_folder.h"
#include "support/test_game.h"
#include "web/embedded_web_view.h"

namespace mirabont {
namespace {

using namespace std::chrono_literals;
using Handler = httplib::Server::Handler;

std::string siteFile(const std::string& name) { return readFile(PROJECT_DIR "/site/" + name); }

/// The page renderer with limits small enough for a test.
PageLimits quickLimits() {
  PageLimits limits = usualPageLimits();
  // NoPictureHoldsTheGameUp waits 2,500 ms so that this deadline has passed; raise the two
  // together.
  limits.deadline = 1500ms;
  limits.cpu_seconds = 1;
  limits.memory = std::size_t{512} << 20;
  return limits;
}

// Counts the entries of /proc/self/fd, which include "." and ".." and the descriptor that reads
// the folder. The surplus is the same each time, so compare counts with one another and do not
// take one as exact. The result is 0 if the folder cannot be opened.
std::size_t openFiles() {
  std::size_t count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder)) ++count;
    closedir(folder);
  }
  return count;
}

std::string times(std::string_view text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

/// An ordinary JPEG of 1024 x 1024, or a progressive one.
std::string jpeg(bool progressive) {
  return jpegFile({.width = 1024,
                   .height = 1024,
                   .quality = 80,
                   .progressive = progressive,
                   .sample = [](int x, int y, int k) {
                     // The unsigned products wrap round in a defined way, so the noise, 0 to 63,
                     // is the same on every run. It leaves the decoder real detail to work
                     // through.
                     const unsigned noise = (x * 2654435761u ^ y * 40503u) >> 7;
                     return static_cast<JSAMPLE>(x + y * k + noise % 64);
                   }});
}

/// A progressive JPEG of 1024 x 1024 whose first scan header is repeated until the file is 2 MB: a
/// right picture that takes a decoder many seconds.
std::string scanBomb() {
  std::string file = jpeg(true);
  const auto scan = file.find("\xff\xda");
  // The two bytes after the marker give the header's length, high byte first, counting themselves
  // but not the marker, hence the 2. Bytes 00 0c give 12, so 14 are copied. The casts keep a byte
  // of 0x80 or more from turning negative where char is signed.
  const std::size_t length = 2 + (static_cast<unsigned char>(file[scan + 2]) << 8 |
                                  static_cast<unsigned char>(file[scan + 3]));
  const std::string header = file.substr(scan, length);
  std::string repeated;
  while (file.size() + repeated.size() + header.size() <= (2u << 20)) repeated += header;
  // The copies go in before the first scan, and everything after them stays as it was.
  return file.insert(scan, repeated);
}

Handler reply(std::string body) {
  // The body is captured by value, because the handler outlives this call. Icons too are sent as
  // text/plain, so the game has to recognise a picture by its bytes.
  return [=](const auto&, auto& response) { response.set_content(body, "text/plain"); };
}

/// The real game, HTTP and web view, against a server on loopback that serves site/.
class Network : public testing::Test {
 protected:
  // server_ is declared before base_, so it exists when the port is bound here. The system picks a
  // free port, and the members below that use base_ rely on it being set by then.
  Network() : base_(fmt::format("http://127.0.0.1:{}", server_.bind_to_any_port("127.0.0.1"))) {
    // The handler looks up list_ at each request instead of holding a copy, so a test can replace
    // it while the server runs. The page and the odd icon work the same way.
    server_.Post("/app/setting/app_icon_list_android.php",
                 [this](const auto& request, auto& response) {
                   posted_id_ = request.get_param_value("application_id");
                   list_(request, response);
                 });
    server_.Get("/app/mirabont/header_android.php",
                [this](const auto& q, auto& r) { page_(q, r); });
    server_.Get("/icons/odd.png", [this](const auto& q, auto& r) { odd_icon_(q, r); });
    server_.Get("/icons/mirabont.png", reply(siteFile("icons/mirabont.png")));
    // listen_after_bind blocks until the server stops, so it has a thread of its own. The loop
    // below waits for it to be running before the game may connect.
    listening_ = std::async(std::launch::async, [this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();

    game_.settings.server = base_;
    game_.device.screen = {720, 1400};
    game_.poll = [this] {
      // Only the two polls are timed. The pause after them gives the server's threads real time
      // between the game's frames.
      const auto start = std::chrono::steady_clock::now();
      http_.poll();
      web_view_.poll();
      longest_poll_ = std::max(longest_poll_, std::chrono::steady_clock::now() - start);
      std::this_thread::sleep_for(2ms);
    };
  }
  ~Network() override {
    // This must come first: handlers from neverAnswer wait for it, and the server cannot finish
    // while they do. The stop that follows is needed as well, since the destructor of listening_
    // waits for its thread.
    over_.set_value();
    server_.stop();
  }

  std::string list(const std::vector<std::string>& images,
                   const std::string& period = "300") const {
    // The period is a text so that a test can send one that is no number. The links are numbered
    // by position from 1, whatever the image, so a test can tell which entries were kept.
    std::string xml = fmt::format(
        "<a><header_rotation_time>{}</header_rotation_time>"
        "<icon_image_url>{}/icons/</icon_image_url>",
        period, base_);
    for (std::size_t i = 0; i < images.size(); ++i) {
      xml += fmt::format("<icon_list image='{}'>https://apps.example/{}</icon_list>", images[i],
                         i + 1);
    }
    return xml + "</a>";
  }
  Handler neverAnswer() {
    // Each handler holds its own copy of the shared future and blocks until the fixture is torn
    // down.
    return [over = over_future_](const auto&, auto&) { over.wait(); };
  }

  /// Starts up, and says how the header ended.
  std::string reachHome() {
    game_.start(platform_);
    game_.player().waitFor("menu_1_mc/room_btn");
    const Clip& frame = game_.player().clip("view_mc");
    // The header's frame leaves 1 when the attempt has ended; the label then says "webview" for a
    // page or "error" for the plain header.
    game_.player().waitUntil([&] { return frame.frame() != 1; }, "the header");
    return std::string(frame.label());
  }
  /// The header's colour at a point of its viewport, as RGBA bytes.
  std::string pixelAt(Point at) {
    const auto draws = web_view_.draws();
    if (draws.size() != 1) return "";
    const Bitmap& strip = *draws[0].bitmap;
    // Scales from the viewport to the bitmap, which may be finer: with a strip 1440 wide over an
    // area of 720, x = 96 reads column 192.
    const int x = static_cast<int>(at.x * strip.width / draws[0].area.width),
              y = static_cast<int>(at.y * strip.height / draws[0].area.height);
    // Four bytes a pixel, row after row without gaps. A point past the end of the bitmap gives an
    // empty text.
    const std::size_t i = 4u * (y * strip.width + x);
    return i + 4 <= strip.rgba.size()
               ? std::string(strip.rgba.begin() + i, strip.rgba.begin() + i + 4)
               : "";
  }
  std::size_t appCount() { return game_.player().find<MainContent>()->icon_info_array.size(); }
  int period() { return game_.player().find<AppRoot>()->header().header_rotation_time; }

  httplib::Server server_;
  const std::string base_;
  std::promise<void> over_;
  std::shared_future<void> over_future_ = over_.get_future();
  // The odd icon is the middle of three, so when it is dropped the entries linked to 1 and 3 must
  // remain.
  Handler list_ = reply(list({"mirabont.png", "odd.png", "mirabont.png"}));
  Handler page_ = reply(siteFile("app/mirabont/header_android.php"));
  Handler odd_icon_ = reply(siteFile("icons/mirabont.png"));
  std::string posted_id_;
  std::future<void> listening_;
  std::chrono::steady_clock::duration longest_poll_{};

  CurlHttp http_{base_};
  const Matrix unscaled_;
  // http_, unscaled_ and the limits go into the web view, so it has to be declared after the first
  // two.
  EmbeddedWebView web_view_{http_, unscaled_, quickLimits()};
  TestGame game_;
  Platform platform_{game_.settings, game_.device, game_.audio, game_.store,
                     game_.adverts,  http_,        web_view_};
};

TEST_F(Network, ShowsTheHeaderAndTheIconsAndOpensTheirLinks) {
  EXPECT_EQ(reachHome(), "webview");
  EXPECT_EQ(posted_id_, kApplicationId);
  EXPECT_EQ(period(), 300 * kFrameRate);
  // The page's picture lies at (40, 46), 112 across, on a green of 0x24382f.
  game_.player().waitUntil(
      [this] {
        // The middle of the picture: 40 + 56 and 46 + 56. While it still has the ground's colour,
        // the image has not been painted.
        return !pixelAt({96, 102}).starts_with("\x24\x38\x2f");
      },
      "the header's image");
  EXPECT_EQ(pixelAt({20, 20}), "\x24\x38\x2f\xff");
  ASSERT_EQ(appCount(), 3u);
  EXPECT_EQ(game_.player().find<MainContent>()->icon_info_array[0].icon->width, 192);

  // Taps down the column x = 240 in steps of 5 until a link opens, so the test does not depend on
  // the exact height of the line.
  for (Point at{240, 0}; at.y < 210 && game_.device.opened_urls.empty(); at.y += 5) {
    web_view_.pointerDown(at);
    web_view_.pointerUp(at);
  }
  game_.player().tap("app2_btn");
  game_.player().tap("open_btn");
  game_.player().tap("app3_btn");
  EXPECT_FALSE(game_.player().canTap("app4_btn"));
  EXPECT_THAT(game_.device.opened_urls,
              testing::ElementsAre(base_ + "/privacypolicy_en.html", "https://apps.example/2",
                                   "https://apps.example/3"));
}

TEST_F(Network, ABadListLeavesNoIconsAndTheUsualPeriod) {
  // The oversized list is valid XML with 1 MiB of blanks after it, so its size alone can rule it
  // out. The file behind the redirect is a good list with one app, so following it would show as
  // an icon.
  const std::pair<const char*, Handler> cases[] = {
      {"an error status", [](const auto&, auto& response) { response.status = 500; }},
      {"broken XML", reply("<a><icon_list></a>")},
      {"oversized", reply(list({"mirabont.png"}) + std::string(1 << 20, ' '))},
      {"a redirect to a file",
       [](const auto&, auto& r) {
         r.set_redirect("file://" PROJECT_DIR "/site/app/setting/app_icon_list_android.php");
       }},
      {"slower than the time-out", neverAnswer()}};
  for (const auto& [what, handler] : cases) {
    SCOPED_TRACE(what);
    list_ = handler;
    // The header does not depend on the list: it still ends with its page.
    EXPECT_EQ(reachHome(), "webview");
    EXPECT_EQ(appCount(), 0u);
    EXPECT_EQ(period(), 120 * kFrameRate);
  }
}

TEST_F(Network, ABadIconDropsOnlyItsOwnEntry) {
  std::string vast = siteFile("icons/mirabont.png");
  // In a PNG the width is in bytes 16 to 19, high byte first, after 8 bytes of signature and 8 of
  // chunk length and type. 0x7f in byte 17 stands for 0x7f0000, or 8,323,072 pixels.
  vast[17] = 0x7f;
  const Handler elsewhere = [](const auto&, auto& r) {
    r.set_redirect("http://icons.example/a.png");
  };
  for (const Handler& handler : {reply("<html>"), reply(vast), neverAnswer(), elsewhere}) {
    odd_icon_ = handler;
    reachHome();
    ASSERT_EQ(appCount(), 2u);
    EXPECT_EQ(game_.player().find<MainContent>()->icon_info_array[1].app_url,
              "https://apps.example/3");
  }
}

TEST_F(Network, AnAnswerAfterStartUpIsOverIsIgnored) {
  std::promise<void> home;
  // The list is held back until the home screen has been reached. The future is shared because a
  // Handler must be copyable, and a plain future is not.
  list_ = [this, reached = home.get_future().share()](const auto& request, auto& response) {
    reached.wait();
    reply(list({"mirabont.png"}))(request, response);
  };
  reachHome();
  home.set_value();
  game_.player().wait(100);
  EXPECT_EQ(appCount(), 0u);
  EXPECT_EQ(period(), 120 * kFrameRate);
}

TEST_F(Network, ABadPageOrARefusedConnectionGivesThePlainHeader) {
  // The title must match exactly, so the blank at the end of the first one is enough to refuse the
  // page. The last page has the right title but is over 1 MiB long.
  for (const Handler& handler :
       {reply("<title>Mirabont - Quarven </title>"),
        Handler([](const auto&, auto& r) { r.status = 404; }),
        reply("<title>Mirabont - Quarven</title>" + std::string(1 << 20, ' '))}) {
    page_ = handler;
    EXPECT_EQ(reachHome(), "error");
    EXPECT_THAT(web_view_.draws(), testing::IsEmpty());
  }
  server_.stop();
  // Waits for the server's thread to end, so that the next connection is refused and not taken by
  // a server still closing.
  listening_.wait();
  EXPECT_EQ(reachHome(), "error");
  EXPECT_EQ(appCount(), 0u);
}

TEST_F(Network, FollowsRedirectsOnlyWhereTheAddressRuleAllows) {
  server_.Get("/moved", reply(siteFile("app/mirabont/header_android.php")));
  const auto to = [](std::string address) {
    return [=](const auto&, auto& r) { r.set_redirect(address); };
  };
  const std::pair<std::string, std::string> cases[] = {
      {base_ + "/moved", "webview"},
      {"http://games.example/moved", "error"},
      {"http://127.999.999.999/moved", "error"},
      {base_ + "/app/mirabont/header_android.php", "error"}};  // without end
  for (const auto& [address, ending] : cases) {
    SCOPED_TRACE(address);
    page_ = to(address);
    EXPECT_EQ(reachHome(), ending);
  }
  list_ = to("http://apps.example/list");
  reachHome();
  EXPECT_EQ(appCount(), 0u);
}

TEST_F(Network, NoPageBringsTheGameDownOrHoldsItUp) {
  const std::string title = "<title>Mirabont - Quarven</title>";
  std::string families = title;
  for (int i = 0; i < 2000; ++i) {
    // 2,000 spans, each with a family of its own, in sizes from 10 to 99 pixels.
    families += fmt::format("<span style='font: {}px family{}'>{}</span>", 10 + i % 90, i, i);
  }
  const struct {
    const char* what;
    std::string page;
    const char* shown;
  } cases[] = {
      {"50,000 nested divs", title + times("<div>", 50000), "error"},
      {"40,000 nested spans", title + times("<span>", 40000), "error"},
      {"20,000 nested bold runs", title + times("<b>", 20000), "error"},
      {"10,000 nested divs", title + times("<div>", 10000), "error"},
      {"5,000 nested tables", title + times("<table><tr><td>", 5000), "error"},
      {"15,000 nested tables", title + times("<table><tr><td>", 15000), "error"},
      {"twenty nested tables", title + times("<table><tr><td>", 20), "error"},
      {"eight nested tables, each of 2,000 words, past the deadline",
       title + times("<table><tr><td>" + times("word ", 2000), 8), "error"},
      {"2,000 font families", families, "webview"},
      {"a cell as wide as an int", title + "<table><tr><td colspan='2147483647'>x</table>",
       "webview"},
      {"a border of 10^20 pixels",
       title + "<div style='border: 99999999999999999999px solid red'>x</div>", "webview"},
  };
  // Counted once, before the first case, so that descriptors left open add up: with eleven cases,
  // one lost in each would exceed the allowance of 8.
  const std::size_t files = openFiles();
  for (const auto& [what, page, shown] : cases) {
    SCOPED_TRACE(what);
    // 262,144 bytes, which 50,000 divs of 5 bytes nearly fill. That is far less than the page
    // refused for its length in ABadPageOrARefusedConnectionGivesThePlainHeader.
    ASSERT_LE(page.size(), 256u << 10);
    page_ = reply(page);
    longest_poll_ = {};
    EXPECT_EQ(reachHome(), shown);
    // Far below the renderer's deadline of 1,500 ms, so a poll that waited for a slow page would
    // be caught.
    EXPECT_LT(longest_poll_, 200ms);
    EXPECT_LT(openFiles(), files + 8);

    TempFolder saves;
    // The process must still be able to save and to read its art after such a page, which would
    // fail if its descriptors were used up.
    const auto store = FileStore::open(saves.path());
    ASSERT_TRUE(store);
    EXPECT_TRUE((*store)->flush());
    const auto pack = Pack::open(BAKED_DATA_DIR "/art.pack");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->image(PictureId{}));
  }
}

/// Pictures and pages that take a decoder or a painter seconds cost their own picture or page
/// alone: the game decodes and paints nothing from outside, and its frames go on.
TEST_F(Network, NoPictureHoldsTheGameUp) {
  const std::string bomb = scanBomb();
  // The repeated headers stop less than one header short of 2,097,152 bytes, so both sides come to
  // 2,097.
  ASSERT_EQ(bomb.size() / 1000, (2u << 20) / 1000);
  server_.Get("/icons/bomb.jpg", reply(bomb));
  server_.Get("/big.jpg", reply(jpeg(false)));
  const std::string title = "<title>Mirabont - Quarven</title>";
  const struct {
    const char* what;
    std::string page;
  } cases[] = {
      {"eight scan bombs", title + times("<img src='/icons/bomb.jpg'>", 8)},
      {"3,500 draws of a large picture",
       title + "<style>img{position:absolute;left:9px;top:9px}</style>" +
           times("<img src=/big.jpg width=1>", 3500)},
  };
  // All eight entries show the same picture, so none of them may be left in the list of apps.
  list_ = reply(list(std::vector<std::string>(8, "bomb.jpg")));
  const auto pack = Pack::open(BAKED_DATA_DIR "/art.pack");
  ASSERT_TRUE(pack);
  for (const auto& [what, page] : cases) {
    SCOPED_TRACE(what);
    page_ = reply(page);
    longest_poll_ = {};
    EXPECT_EQ(reachHome(), "webview");
    EXPECT_EQ(appCount(), 0u);
    // Long enough for the renderer to meet its deadline on the page with its pictures.
    const auto until = std::chrono::steady_clock::now() + 2500ms;
    game_.player().waitUntil([&] { return std::chrono::steady_clock::now() > until; }, "a while");
    EXPECT_LT(longest_poll_, 200ms);

    Renderer renderer(*pack, 0);
    renderer.configure({720, 1400}, 1);
    const auto start = std::chrono::steady_clock::now();
    // Paints the strip as the game would. The limit of 50 ms holds because the web view hands over
    // a finished bitmap and not the page's pictures.
    renderer.render(web_view_.draws());
    const auto painting = std::chrono::steady_clock::now() - start;
    EXPECT_LT(painting, 50ms);
    std::printf("%s: longest poll %.1f ms, header painted in %.1f ms\n", what,
                std::chrono::duration<double, std::milli>(longest_poll_).count(),
                std::chrono::duration<double, std::milli>(painting).count());
  }
}

TEST(PageRendererTest, AnswersOnlyFromPoll) {
  PageLimits limits = quickLimits();
  // With no program at this path the rendering fails at once, but the failure too must wait for
  // poll, so a caller is never called back from inside render.
  limits.program = "/nowhere/mirabont-page";
  PageRenderer renderer(limits);
  std::optional<Result<PageView>> answer;
  renderer.render({.viewport = {720, 210}}, [&](auto view) { answer = std::move(view); });
  EXPECT_FALSE(answer);
  renderer.poll();
  ASSERT_TRUE(answer);
  // The answer is there but holds an error, unlike the check above, which asks whether there is
  // any answer.
  EXPECT_FALSE(*answer);
}

TEST_F(Network, TheReplyIsBoundedAndHoldsOnlyWebAddresses) {
  // The result is taken without a check, so this suits only texts that are well-formed XML.
  const auto parse = [](const std::string& xml) { return *OtherAppsReply::parse(xml); };
  EXPECT_EQ(parse(list(std::vector<std::string>(10, "a.png"))).apps.size(), 8u);
  // The number is too large for 32 bits; it must stay very large and not wrap round to a small or
  // negative period. A text that is no number gives 0.
  EXPECT_GT(parse(list({}, "99999999999")).header_rotation_time, 1'000'000'000);
  EXPECT_EQ(parse(list({}, "soon")).header_rotation_time, 0);
  // Both addresses of an entry have to be web addresses: the first entry fails by its image, the
  // second by its link.
  EXPECT_THAT(parse("<a><icon_list image='file:///a.png'>https://a.example</icon_list>"
                    "<icon_list image='https://a.example/a.png'>ssh://a.example</icon_list></a>")
                  .apps,
              testing::IsEmpty());
  EXPECT_EQ(parse(siteFile("app/setting/app_icon_list_android.php")).apps.size(), 1u);
}

/// A port on loopback that takes connections and never answers, to see who comes.
class Listener {
 public:
  Listener() {
    // Port 0 lets the system choose a free port, and getsockname below finds out which.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    bind(socket_, reinterpret_cast<sockaddr*>(&address), size);
    listen(socket_, 8);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  // The object owns its socket, and a copy would close it a second time.
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener() { close(socket_); }

  int port() const { return port_; }
  /// The first bytes that a visitor sends while `http` is polled, if one comes within the time.
  std::optional<std::string> visitor(CurlHttp& http, std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within;
    int visitor = -1;
    std::string sent;
    // Goes on until bytes have come or the time is up. The client moves only when polled, so both
    // ends take turns on this one thread, and none of the socket calls may block.
    while (std::chrono::steady_clock::now() < end && (visitor < 0 || sent.empty())) {
      http.poll();
      if (visitor < 0) visitor = accept4(socket_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      std::array<char, 256> buffer;
      if (visitor >= 0) {
        if (const ssize_t count = read(visitor, buffer.data(), buffer.size()); count > 0)
          sent.assign(buffer.data(), count);
      }
      std::this_thread::sleep_for(2ms);
    }
    // No value means that nobody connected; an empty text means that somebody did but sent
    // nothing.
    if (visitor < 0) return std::nullopt;
    close(visitor);
    return sent;
  }

 private:
  int socket_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int port_ = 0;
};

TEST(Connections, ANameThatLeadsToThisComputerIsCaughtBeforeAnythingIsSent) {
  Listener listener;
  const std::string name = fmt::format("games.example:{}", listener.port());
  const std::string here = fmt::format("http://127.0.0.1:{}", listener.port());
  for (const std::string& server : {std::string("https://games.example"), here}) {
    SCOPED_TRACE(server);
    // The last argument makes the public name lead to 127.0.0.1. The text of the address gives
    // nothing away, so the refusal has to come when the numeric address is known, before the
    // connection.
    CurlHttp http(server, usualPageLimits(), {name + ":127.0.0.1"});
    std::optional<bool> answered;
    const auto request = http.get("https://" + name + "/app/mirabont/header_android.php",
                                  [&](auto reply) { answered = reply.has_value(); });
    const auto visitor = listener.visitor(http, 1s);
    if (server == here) {
      EXPECT_TRUE(visitor) << "a server here may send the game here";
      continue;
    }
    EXPECT_FALSE(visitor);
    // Comparing with false also demands that the callback has run: an optional without a value is
    // not equal to it.
    EXPECT_EQ(answered, false);
  }
}

TEST(Connections, AProxyFromTheEnvironmentCarriesHttpsToOtherComputersAlone) {
  Listener proxy, server;
  const std::string proxy_address = fmt::format("http://127.0.0.1:{}", proxy.port());
  // http_proxy is in lower case because libcurl does not read the upper-case form of that one.
  for (const char* name : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"}) {
    setenv(name, proxy_address.c_str(), 1);
  }
  const std::string here = fmt::format("127.0.0.1:{}", server.port());
  // Were the proxy passed by, the name would lead nowhere that listens.
  CurlHttp http("http://" + here, usualPageLimits(), {"games.example:443:127.0.0.1"});
  const auto ignore = [](auto) {};
  {
    const auto request = http.post("http://" + here + "/list", {{"a", "1"}}, ignore);
    EXPECT_THAT(server.visitor(http, 2s), testing::Optional(testing::StartsWith("POST /list")));
  }
  {
    const auto request = http.get(fmt::format("https://localhost:{}/", server.port()), ignore);
    EXPECT_TRUE(server.visitor(http, 2s)) << "https to this computer goes straight there";
  }
  // A connection made earlier would still be waiting in the listen queue, so this also covers the
  // two requests above.
  EXPECT_FALSE(proxy.visitor(http, 100ms));
  {
    const auto request = http.get("https://games.example/page", ignore);
    // For https the client first asks the proxy for a tunnel, so the proxy sees a CONNECT with the
    // host and port and not the path.
    EXPECT_THAT(proxy.visitor(http, 2s),
                testing::Optional(testing::StartsWith("CONNECT games.example:443")));
  }
  // The environment belongs to the whole process, so the variables would otherwise reach the tests
  // that run after this one.
  for (const char* name : {"http_proxy", "HTTPS_PROXY", "ALL_PROXY"}) unsetenv(name);
}

}  // namespace
}  // namespace mirabont
