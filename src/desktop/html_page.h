#pragma once

#include <litehtml/litehtml.h>

#include <map>
#include <vector>

#include "desktop/curl_http.h"
#include "platform/tree_walk.h"

namespace mirabont {

/// One web page, laid out by litehtml: text, colours, borders and images. It runs no scripts, and
/// fetches nothing but its images. A CSS pixel is a stage unit.
class HtmlPage : private litehtml::document_container {
 public:
  /// `on_changed` hears of each image that arrives.
  HtmlPage(const CurlHttp::Reply& source, Http& http, std::function<void()> on_changed);
  ~HtmlPage();

  const std::string& title() const { return title_; }
  /// The page in a viewport of that size, with its top left corner at the origin.
  DrawList draws(Size viewport);
  /// The address that the link at a point leads to; empty if there is none.
  std::string linkAt(Point at) const;

 private:
  using Handle = litehtml::uint_ptr;
  struct Picture {
    std::unique_ptr<Request> request;
    std::shared_ptr<const Bitmap> bitmap;
  };

  void add(std::shared_ptr<const Bitmap> bitmap, const Rect& area, const Rect& crop);
  void fill(const Rect& area, litehtml::web_color colour);

  Handle create_font(const char* face, int size, int weight, litehtml::font_style style,
                     unsigned decoration, litehtml::font_metrics* metrics) override;
  void delete_font(Handle font) override;
  int text_width(const char* text, Handle font) override;
  void draw_text(Handle, const char* text, Handle font, litehtml::web_color colour,
                 const litehtml::position& at) override;
  void load_image(const char* source, const char*, bool) override;
  void get_image_size(const char* source, const char*, litehtml::size& size) override;
  void draw_background(Handle, const litehtml::background_paint& paint) override;
  void draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& at,
                    bool) override;
  void get_client_rect(litehtml::position& client) const override;
  void get_media_features(litehtml::media_features& media) const override;
  void set_caption(const char* caption) override { title_ = caption; }
  int pt_to_px(int points) const override { return points * 4 / 3; }
  int get_default_font_size() const override { return 26; }
  const char* get_default_font_name() const override { return "M PLUS 1"; }

  // What a header strip has no use for.
  void draw_list_marker(Handle, const litehtml::list_marker&) override {}
  void set_base_url(const char*) override {}
  void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}
  void transform_text(std::string&, litehtml::text_transform) override {}
  void import_css(std::string&, const std::string&, std::string&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_language(std::string&, std::string&) const override {}
  litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                        const litehtml::document::ptr&) override {
    return nullptr;
  }

  std::string url_;
  Http& http_;
  std::function<void()> on_changed_;
  std::string title_;
  std::map<std::string, Picture> pictures_;
  Rect viewport_{0, 0, 720, 210};
  DrawList draws_;
  litehtml::context context_;
  litehtml::document::ptr document_;
};

}  // namespace mirabont
