/*
 * Loads a page of the server into the strip above the game and reloads it at intervals. Nothing is
 * loaded until webViewStartCheck() is called; from then on each load ends in webViewLoadComplete()
 * or webViewLoadErrorSet(), and `loading_` tells whether one is still awaited. A full-screen
 * advert takes the page off the screen, and its closing starts the page afresh.
 */
#include "app/header.h"

#include <fmt/core.h>

#include "app/app_root.h"
#include "app/screen_layout.h"

namespace mirabont {
namespace {

constexpr std::string_view check_page_title = "Mirabont - Quarven";
constexpr int kShortestRotation = 60 * kFrameRate;

}  // namespace

WebView& Header::webView() const { return ancestor<AppRoot>().platform().web_view; }

void Header::start() {
  const Platform& platform = ancestor<AppRoot>().platform();
  const Layout layout = layoutOf(platform.device.screenSize());
  show(layout == Layout::Tall ? "long" : "full");
  // A short screen has no header; being hidden also makes canLoad() false, so no page is
  // requested.
  if (layout == Layout::Short) {
    setVisible(false);
    child("view_mc").show("webview");
  } else {
    onEveryFrame([this] { webViewTimerCheck(); });
  }

  // Without a server the address stays empty, and webViewStartCheck() shows the error frame
  // instead.
  if (!platform.settings.server.empty()) {
    webview_url =
        fmt::format("{}/app/mirabont/header_{}.php", platform.settings.server, device_code);
  }
  webView().setEvents({
      .loaded = whileOnStage([this](const std::string& title) { webViewLoadComplete(title); }),
      .failed = whileOnStage([this] {
        if (loading_) webViewLoadErrorSet();
      }),
      .focus_changed = whileOnStage([this](bool focused) { webview_tap_flag = focused; }),
      .location_changing =
          whileOnStage([this](const std::string& url) { return webViewLinkBtnClick(url); }),
  });
}

bool Header::canLoad() const { return visible() && webView().supported() && !webview_url.empty(); }

void Header::webViewStartCheck() {
  if (!canLoad()) return webViewLoadErrorSet();
  header_timer_cnt = 0;
  webView().setViewport({});
  webView().setAttached(true);
  webViewLoadStart();
}

void Header::webViewLoadStart() {
  auto& root = ancestor<AppRoot>();
  loading_ = true;
  webView().load(fmt::format("{}?c={}&v={}&la={}&EEA={:d}", webview_url, ++webview_rotation,
                             label(), root.language_code,
                             root.adverts().consent().isUserStatusEEA()));
}

void Header::webViewLoadComplete(const std::string& title) {
  // Takes the flag down in the same step, so a completion that comes when no load is awaited
  // changes nothing.
  if (!std::exchange(loading_, false)) return;
  // A page that loads but bears another title, such as an error page put in its place, counts as a
  // failure.
  if (title != check_page_title) return webViewLoadErrorSet();
  Clip& frame = child("view_mc");
  frame.show("webview");
  webView().setViewport(matrix().map(frame.bounds()));
}

void Header::webViewLoadErrorSet() {
  if (!visible()) return;
  loading_ = false;
  // The empty viewport stays until a later load succeeds; the timer goes on, so the next rotation
  // tries again.
  webView().setViewport({});
  child("view_mc").show("error");
}

void Header::webViewTimerCheck() {
  if (header_rotation_time < kShortestRotation || admob_full_screen_view || !canLoad()) return;
  // Counts only while the line above lets it through, so an open advert holds the count where it
  // is.
  if (++header_timer_cnt <= header_rotation_time) return;
  header_timer_cnt = 0;
  webViewLoadStart();
}

bool Header::webViewLinkBtnClick(const std::string& url) const {
  if (!isWebAddress(url)) return false;
  // Compares without the query, as `c` changes with each load. The header's own page and moves
  // made without focus stay in the view; other web addresses go to the browser.
  if (!webview_tap_flag || url.substr(0, url.find('?')) == webview_url) return true;
  ancestor<AppRoot>().platform().device.openInBrowser(url);
  return false;
}

void Header::admobFullScreenAdOpened() {
  admob_full_screen_view = true;
  webView().setAttached(false);
  webView().setViewport({});
}

void Header::admobFullScreenAdClosed() {
  admob_full_screen_view = false;
  child("view_mc").show(1);
  webViewStartCheck();
}

}  // namespace mirabont
