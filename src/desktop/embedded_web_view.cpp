/*
 * Shows one fetched web page over a rectangle of the stage and turns taps on it into link
 * navigation. A new page, viewport or attachment runs layOut(), which stores the draws in page
 * units; they are mapped to the screen only when asked for. Pointer positions go the other way,
 * through the inverse matrix to a link on the page.
 */
#include "desktop/embedded_web_view.h"

#include "desktop/html_page.h"

namespace mirabont {

EmbeddedWebView::EmbeddedWebView(CurlHttp& http, const Matrix& stage_to_screen)
    : http_(http), stage_to_screen_(stage_to_screen) {}

EmbeddedWebView::~EmbeddedWebView() = default;

void EmbeddedWebView::load(const std::string& url) {
  request_ = http_.get(url, [this](std::optional<CurlHttp::Reply> reply) {
    // A failed fetch leaves the previous page on show.
    if (!reply) return events_.failed();
    page_ = std::make_unique<HtmlPage>(*reply, http_, [this] { layOut(); });
    events_.loaded(page_->title());
    layOut();
  });
}

void EmbeddedWebView::setViewport(const Rect& viewport) {
  viewport_ = viewport;
  layOut();
}

void EmbeddedWebView::setAttached(bool attached) {
  attached_ = attached;
  layOut();
}

void EmbeddedWebView::layOut() {
  page_draws_ = shown() ? page_->draws({viewport_.width, viewport_.height}) : DrawList{};
  // Set for a hidden page too, so that its old picture gets cleared.
  changed_ = true;
}

Matrix EmbeddedWebView::pageToScreen() const {
  return stage_to_screen_ * Matrix::translation(viewport_.x, viewport_.y);
}

DrawList EmbeddedWebView::draws() const { return transformed(page_draws_, pageToScreen()); }

bool EmbeddedWebView::takesInputAt(Point at) const {
  return shown() && stage_to_screen_.map(viewport_).contains(at);
}

std::string EmbeddedWebView::linkAt(Point at) const {
  return takesInputAt(at) ? page_->linkAt(pageToScreen().inverted().map(at)) : "";
}

void EmbeddedWebView::pointerDown(Point at) {
  pressed_link_ = linkAt(at);
  events_.focus_changed(true);
}

void EmbeddedWebView::pointerUp(Point at) {
  const bool tapped = !pressed_link_.empty() && pressed_link_ == linkAt(at);
  // This must precede pointerCancel(), which clears the string that load() takes by reference.
  if (tapped && events_.location_changing(pressed_link_)) load(pressed_link_);
  pointerCancel();
}

void EmbeddedWebView::pointerCancel() {
  pressed_link_.clear();
  events_.focus_changed(false);
}

}  // namespace mirabont
