#pragma once

#include "desktop/curl_http.h"
#include "desktop/layer.h"
#include "platform/web_view.h"

namespace mirabont {

class HtmlPage;

/// The web view, as a layer in front of the game. It has the focus while it is pressed.
class EmbeddedWebView : public WebView, public Layer {
 public:
  /// `stage_to_screen` is read whenever the page is shown or pressed.
  EmbeddedWebView(CurlHttp& http, const Matrix& stage_to_screen);
  ~EmbeddedWebView() override;

  bool supported() const override { return true; }
  void setEvents(Events events) override { events_ = std::move(events); }
  void load(const std::string& url) override;
  void setViewport(const Rect& viewport) override;
  void setAttached(bool attached) override;

  void tick() override {}
  bool takeChanged() override { return std::exchange(changed_, false); }
  DrawList draws() const override;
  bool takesInputAt(Point at) const override;
  void pointerDown(Point at) override;
  void pointerMove(Point at) override { pointer_ = at; }
  void pointerUp(Point at) override;
  void pointerCancel() override;
  bool showsHandCursor() const override { return !linkAt(pointer_).empty(); }

 private:
  bool shown() const { return page_ && attached_ && !viewport_.empty(); }
  Matrix pageToScreen() const;
  std::string linkAt(Point at) const;
  void layOut();

  CurlHttp& http_;
  const Matrix& stage_to_screen_;
  Events events_;
  std::unique_ptr<Request> request_;
  std::unique_ptr<HtmlPage> page_;
  DrawList page_draws_;
  Rect viewport_;
  bool attached_ = false;
  bool changed_ = false;
  Point pointer_;
  std::string pressed_link_;
};

}  // namespace mirabont
