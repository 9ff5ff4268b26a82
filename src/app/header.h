#pragma once

#include <string>

#include "platform/clip.h"
#include "platform/stage.h"
#include "platform/web_view.h"

namespace mirabont {

/// The strip above the game on tall and medium screens, which shows a page of the maker's server.
class Header : public Clip {
 public:
  void webViewStartCheck();
  /// The page leaves the screen while a full-screen advert is open.
  void admobFullScreenAdOpened();
  void admobFullScreenAdClosed();

  /// Frames between reloads. Under a minute's worth, there are none.
  int header_rotation_time = 120 * kFrameRate;

 private:
  void start() override;
  WebView& webView() const;
  bool canLoad() const;
  void webViewLoadStart();
  void webViewLoadComplete(const std::string& title);
  void webViewLoadErrorSet();
  void webViewTimerCheck();
  bool webViewLinkBtnClick(const std::string& url) const;

  std::string webview_url;
  bool webview_tap_flag = false;
  int webview_rotation = 0;
  int header_timer_cnt = 0;
  bool admob_full_screen_view = false;
  bool loading_ = false;
};

}  // namespace mirabont
