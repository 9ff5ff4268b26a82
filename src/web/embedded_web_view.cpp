/*
 * Keeps one web page on show in front of the game and replaces it when another has been fetched
 * and painted. load() fetches the source, layOut() hands it to the renderer with the pictures that
 * have come so far, and laidOut() takes the view and asks for the pictures it names. A picture
 * that arrives marks its page stale, and poll() then lays the page out again. Until its first view
 * is there a new page waits in loading_, so the old one stays on show.
 */
#include "web/embedded_web_view.h"

#include "desktop/report.h"

namespace mirabont {

EmbeddedWebView::EmbeddedWebView(CurlHttp& http, const Matrix& stage_to_screen, PageLimits limits)
    : http_(http), stage_to_screen_(stage_to_screen), renderer_(std::move(limits)) {}

EmbeddedWebView::~EmbeddedWebView() = default;

void EmbeddedWebView::load(const std::string& url) {
  request_ = http_.get(url, [this](std::optional<CurlHttp::Reply> reply) {
    if (!reply) return events_.failed();
    loading_ = std::make_unique<Page>(Page{.url = reply->url, .source = std::move(reply->body)});
    layOut(*loading_);
  });
}

void EmbeddedWebView::setViewport(const Rect& viewport) {
  viewport_ = viewport;
  // An empty viewport leaves the last size as it was, so that a page can still be laid out while
  // nothing shows it.
  if (!viewport.empty()) last_size_ = {viewport.width, viewport.height};
  if (page_ && page_->size != last_size_) page_->stale = true;
  changed_ = true;
}

void EmbeddedWebView::setAttached(bool attached) {
  attached_ = attached;
  changed_ = true;
}

void EmbeddedWebView::poll() {
  renderer_.poll();
  // The matrix is held by reference and can change without a call here, so the scale is compared
  // at every poll.
  if (page_ && page_->scale != pixelScale()) page_->stale = true;
  if (!renderer_.busy() && !loading_ && page_ && page_->stale) layOut(*page_);
}

void EmbeddedWebView::layOut(Page& page) {
  // Cleared before the request goes out: a picture that arrives during the rendering sets it
  // again, and so gets a layout of its own.
  page.stale = false;
  page.size = last_size_;
  page.scale = pixelScale();
  PageRequest request{
      .url = page.url, .source = page.source, .viewport = page.size, .scale = page.scale};
  for (const auto& [reference, picture] : page.pictures) {
    if (picture.file) request.images.emplace_back(reference, *picture.file);
  }
  renderer_.render(std::move(request),
                   [this, &page](Result<PageView> view) { laidOut(page, std::move(view)); });
}

void EmbeddedWebView::laidOut(Page& page, Result<PageView> view) {
  const bool first = &page == loading_.get();
  if (!view) {
    report("the header page cannot be shown: " + view.error());
    if (first) {
      loading_.reset();
      events_.failed();
    }
    return;
  }
  page.view = std::move(*view);
  fetchPictures(page);
  changed_ = true;
  if (first) {
    // Only the pointer moves. The page stays where it is in memory, so the references to it in the
    // picture callbacks remain good.
    page_ = std::move(loading_);
    events_.loaded(page_->view.title);
  }
}

void EmbeddedWebView::fetchPictures(Page& page) {
  for (const std::string& reference : page.view.images) {
    const std::string url = resolveUrl(page.url, reference);
    // A picture that failed keeps its entry, so it is not asked for again at each layout.
    if (!http_.rule().mayFetch(url) || page.pictures.contains(reference) ||
        page.pictures.size() == kMostPagePictures) {
      continue;
    }
    // Entries of a std::map stay in place as others are added, so the callback may hold this
    // reference.
    Picture& picture = page.pictures[reference];
    picture.request = http_.fetchPicture(url, [&page, &picture](auto file) {
      picture.file = std::move(file);
      if (picture.file) page.stale = true;
    });
  }
}

Matrix EmbeddedWebView::pageToScreen() const {
  return stage_to_screen_ * Matrix::translation(viewport_.x, viewport_.y);
}

DrawList EmbeddedWebView::draws() const {
  if (!shown()) return {};
  // The strip fills the viewport it was painted for, and shows only within the one on show.
  const Draw strip{.bitmap = page_->view.strip,
                   .area = {0, 0, page_->size.width, page_->size.height},
                   .crop = Rect{0, 0, viewport_.width, viewport_.height}};
  return transformed({strip}, pageToScreen());
}

bool EmbeddedWebView::takesInputAt(Point at) const {
  return shown() && stage_to_screen_.map(viewport_).contains(at);
}

std::string EmbeddedWebView::linkAt(Point at) const {
  if (!takesInputAt(at)) return "";
  const Point on_page = pageToScreen().inverted().map(at);
  const auto& links = page_->view.links;
  // Searched from the end, since an element's links are listed before those of the elements inside
  // it: the innermost one wins.
  const auto found = std::find_if(links.rbegin(), links.rend(), [&](const PageView::Link& link) {
    return link.area.contains(on_page);
  });
  return found == links.rend() ? "" : resolveUrl(page_->url, found->reference);
}

void EmbeddedWebView::pointerDown(Point at) {
  pressed_link_ = linkAt(at);
  events_.focus_changed(true);
}

void EmbeddedWebView::pointerUp(Point at) {
  const bool tapped = !pressed_link_.empty() && pressed_link_ == linkAt(at);
  if (tapped && events_.location_changing(pressed_link_)) load(pressed_link_);
  pointerCancel();
}

void EmbeddedWebView::pointerCancel() {
  pressed_link_.clear();
  events_.focus_changed(false);
}

}  // namespace mirabont
