#pragma once

#include <map>

#include "desktop/layer.h"
#include "platform/web_view.h"
#include "web/curl_http.h"
#include "web/page_renderer.h"

namespace mirabont {

/// The web view, as a layer in front of the game. It has the focus while it is pressed.
/// Pages are laid out, and painted with their images, by the page renderer, away from the game,
/// which gets only the strip of pixels that shows the viewport and the links in it. A page that
/// the renderer cannot paint within its limits fails to load.
class EmbeddedWebView : public WebView, public Layer {
 public:
  /// `stage_to_screen` is read whenever the page is shown or pressed.
  EmbeddedWebView(CurlHttp& http, const Matrix& stage_to_screen,
                  PageLimits limits = usualPageLimits());
  ~EmbeddedWebView() override;

  bool supported() const override { return true; }
  void setEvents(Events events) override { events_ = std::move(events); }
  void load(const std::string& url) override;
  void setViewport(const Rect& viewport) override;
  void setAttached(bool attached) override;

  /// Moves the page renderer on, and never waits for it. Call it between frames.
  void poll();

  void setWindowScale(double scale) override { window_scale_ = scale; }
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
  struct Picture {
    std::unique_ptr<Request> request;
    std::optional<std::string> file;  ///< As it came, once it has.
  };
  struct Page {
    std::string url, source;
    std::map<std::string, Picture> pictures;
    PageView view;
    Size size;           ///< That of the viewport it was laid out for.
    double scale = 1;    ///< The strip's pixels to a unit of that viewport.
    bool stale = false;  ///< Something has arrived since.
  };

  bool shown() const { return page_ && attached_ && !viewport_.empty(); }
  Matrix pageToScreen() const;
  double pixelScale() const { return stage_to_screen_.a * window_scale_; }
  std::string linkAt(Point at) const;
  void layOut(Page& page);
  void laidOut(Page& page, Result<PageView> view);
  void fetchPictures(Page& page);

  CurlHttp& http_;
  const Matrix& stage_to_screen_;
  PageRenderer renderer_;
  Events events_;
  std::unique_ptr<Request> request_;
  std::unique_ptr<Page> loading_;  ///< Fetched, and being laid out for the first time.
  std::unique_ptr<Page> page_;     ///< On show.
  Rect viewport_;
  Size last_size_{720, 210};  ///< Pages are laid out for the last viewport that was not empty.
  double window_scale_ = 1;
  bool attached_ = false;
  bool changed_ = false;
  Point pointer_;
  std::string pressed_link_;
};

}  // namespace mirabont
