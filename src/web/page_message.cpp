/*
 * Turns requests and answers between the game and the page renderer into flat byte strings and
 * back. Writer appends numbers in the machine's own byte order, and texts after a 64-bit length;
 * Reader takes them off in the same order, so an encoder and its decoder must change together. An
 * answer says nothing of its request: decodeView and decodePicture are handed the request again
 * and check the answer against it, working the strip's size out afresh with stripSize.
 */
#include "web/page_message.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace mirabont {
namespace {

constexpr int kWidestBitmap = 1 << 14;
// The first byte of a request, by which decodeRequest picks the type; answers carry no such byte.
constexpr std::uint8_t kPageKind = 'P', kPictureKind = 'I';

class Writer {
 public:
  template <class T>
  requires std::is_arithmetic_v<T>
  void operator()(T value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void operator()(std::string_view text) {
    (*this)(static_cast<std::uint64_t>(text.size()));
    bytes += text;
  }
  void operator()(const Rect& r) {
    for (double value : {r.x, r.y, r.width, r.height}) (*this)(value);
  }
  // Only the sides go ahead of the pixels, so `rgba` must hold exactly four bytes a pixel, or what
  // follows is misread.
  void operator()(const Bitmap& bitmap) {
    (*this)(static_cast<std::int32_t>(bitmap.width));
    (*this)(static_cast<std::int32_t>(bitmap.height));
    bytes.append(reinterpret_cast<const char*>(bitmap.rgba.data()), bitmap.rgba.size());
  }

  std::string bytes;
};

/// Reads what Writer wrote, and notes any overrun or unfit value instead of trusting it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool good() const { return good_; }
  bool usedUp() const { return good_ && rest_.empty(); }

  // Zero when too few bytes are left, or when a floating-point value is infinite or NaN, so a
  // caller can read a run of fields and ask good() or usedUp() once at the end.
  template <class T>
  requires std::is_arithmetic_v<T> T number() {
    T value{};
    if (rest_.size() < sizeof value) return fail(value);
    std::memcpy(&value, rest_.data(), sizeof value);
    rest_.remove_prefix(sizeof value);
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return fail(T{});
    }
    return value;
  }
  /// A count of items that take at least `each` bytes apiece.
  std::size_t count(std::size_t each) {
    const auto n = number<std::uint64_t>();
    // Dividing cannot overflow, as `n * each` could. With 100 bytes left and 40 apiece, 2 passes
    // and 3 fails.
    return n <= rest_.size() / each ? n : fail(std::size_t{});
  }
  std::string text() {
    const std::size_t length = count(1);
    std::string value(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return value;
  }
  Rect rect() {
    Rect r;
    for (double* value : {&r.x, &r.y, &r.width, &r.height}) *value = number<double>();
    return r;
  }
  std::shared_ptr<const Bitmap> bitmap() {
    const auto width = number<std::int32_t>(), height = number<std::int32_t>();
    // The sides are known to be positive before anything is divided by `width`. A 100 by 50 bitmap
    // needs 20000 bytes: with 19999 left, 19999 / 4 / 100 is 49, and it is refused.
    if (width <= 0 || height <= 0 || width > kWidestBitmap || height > kWidestBitmap ||
        rest_.size() / 4 / width < static_cast<std::size_t>(height)) {
      return fail(std::shared_ptr<const Bitmap>());
    }
    const std::size_t size = 4ul * width * height;
    auto bitmap =
        std::make_shared<Bitmap>(Bitmap{width, height, {rest_.begin(), rest_.begin() + size}});
    rest_.remove_prefix(size);
    return bitmap;
  }

 private:
  template <class T>
  T fail(T value) {
    // Dropping the rest makes every later number fail too, so a failure lasts and later counts
    // come out as zero.
    good_ = false;
    rest_ = {};
    return value;
  }

  std::string_view rest_;
  bool good_ = true;
};

}  // namespace

std::string framed(std::string message) {
  Writer frame;
  frame(static_cast<std::uint64_t>(message.size()));
  return frame.bytes + message;
}

std::optional<std::size_t> frameLength(std::string_view start) {
  if (start.size() < kFrameHeader) return std::nullopt;
  return Reader(start.substr(0, kFrameHeader)).number<std::uint64_t>();
}

Rect viewportOf(const PageRequest& request) {
  return {0, 0, std::clamp(request.viewport.width, 1.0, 1.0 * kWidestStrip),
          std::clamp(request.viewport.height, 1.0, 1.0 * kWidestStrip)};
}

std::pair<int, int> stripSize(const PageRequest& request) {
  const Rect viewport = viewportOf(request);
  double scale = std::clamp(request.scale, 1.0 / 16, 16.0);
  // The scale gives way until both sides and the area fit. A 1024 by 1024 viewport at scale 4
  // would just fit kWidestStrip, but the area brings the scale down to 2 and the strip to 2048 by
  // 2048.
  scale = std::min({scale, kWidestStrip / viewport.width, kWidestStrip / viewport.height,
                    std::sqrt(kMostStripPixels / viewport.width / viewport.height)});
  const auto pixels = [&](double length) {
    // The small allowance absorbs rounding noise: 100 * 1.1 is just over 110 in a double, and
    // would otherwise become 111.
    return std::clamp(static_cast<int>(std::ceil(length * scale - 1e-6)), 1, kWidestStrip);
  };
  return {pixels(viewport.width), pixels(viewport.height)};
}

std::string encode(const PageRequest& request) {
  Writer out;
  out(kPageKind);
  out(request.url);
  out(request.source);
  out(request.viewport.width);
  out(request.viewport.height);
  out(request.scale);
  out(static_cast<std::uint64_t>(request.images.size()));
  for (const auto& [reference, file] : request.images) {
    out(reference);
    out(file);
  }
  return std::move(out.bytes);
}

std::string encode(const PictureRequest& request) {
  Writer out;
  out(kPictureKind);
  out(request.file);
  out(static_cast<std::int32_t>(request.most));
  return std::move(out.bytes);
}

std::optional<std::variant<PageRequest, PictureRequest>> decodeRequest(std::string_view bytes) {
  Reader in(bytes);
  std::variant<PageRequest, PictureRequest> request;
  const auto kind = in.number<std::uint8_t>();
  if (kind == kPageKind) {
    PageRequest page{.url = in.text(), .source = in.text()};
    page.viewport.width = in.number<double>();
    page.viewport.height = in.number<double>();
    page.scale = in.number<double>();
    for (auto n = in.count(16); n > 0 && in.good(); --n) {
      // Read in a statement of its own, since the order of two reads among a call's arguments is
      // not fixed.
      std::string reference = in.text();
      page.images.emplace_back(std::move(reference), in.text());
    }
    request = std::move(page);
  } else if (kind == kPictureKind) {
    PictureRequest picture{.file = in.text()};
    picture.most = in.number<std::int32_t>();
    if (picture.most <= 0 || picture.most > kWidestBitmap) return std::nullopt;
    request = std::move(picture);
  } else {
    return std::nullopt;
  }
  if (!in.usedUp()) return std::nullopt;
  return request;
}

std::string encode(const PageView& view) {
  Writer out;
  out(view.title);
  out(*view.strip);
  out(static_cast<std::uint64_t>(view.links.size()));
  for (const auto& link : view.links) {
    out(link.area);
    out(link.reference);
  }
  out(static_cast<std::uint64_t>(view.images.size()));
  for (const auto& image : view.images) out(image);
  return std::move(out.bytes);
}

std::string encode(const Bitmap& picture) {
  Writer out;
  out(picture);
  return std::move(out.bytes);
}

std::optional<PageView> decodeView(std::string_view bytes, const PageRequest& request) {
  Reader in(bytes);
  PageView view{.title = in.text(), .strip = in.bitmap()};
  if (!view.strip || std::pair(view.strip->width, view.strip->height) != stripSize(request)) {
    return std::nullopt;
  }
  // Whatever the renderer says, a link is pressed only inside the viewport.
  const Rect viewport = viewportOf(request);
  // Four doubles and a text's length make 40 bytes.
  for (auto n = in.count(40); n > 0 && in.good(); --n) {
    const Rect area = in.rect().intersected(viewport);
    // Read even if the area is empty, to leave the reader at the start of the next link.
    std::string reference = in.text();
    if (!area.empty()) view.links.push_back({area, std::move(reference)});
  }
  for (auto n = in.count(8); n > 0 && in.good(); --n) view.images.push_back(in.text());
  if (!in.usedUp() || view.images.size() > kMostPagePictures) return std::nullopt;
  return view;
}

std::shared_ptr<const Bitmap> decodePicture(std::string_view bytes, const PictureRequest& request) {
  Reader in(bytes);
  auto picture = in.bitmap();
  // usedUp() is false if the bitmap failed, so `picture` is not null by the time its sides are
  // read.
  if (!in.usedUp() || picture->width > request.most || picture->height > request.most) {
    return nullptr;
  }
  return picture;
}

}  // namespace mirabont
