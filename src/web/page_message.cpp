#include "web/page_message.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace mirabont {
namespace {

constexpr int kWidestBitmap = 1 << 14;
constexpr std::uint32_t kOwnBitmap = UINT32_MAX;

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

std::string encode(const PageRequest& request) {
  Writer out;
  out(request.url);
  out(request.source);
  out(request.viewport.width);
  out(request.viewport.height);
  out(static_cast<std::uint64_t>(request.images.size()));
  // The renderer lays images out and refers to them, but never reads their pixels.
  for (const auto& [reference, bitmap] : request.images) {
    out(reference);
    out(static_cast<std::int32_t>(bitmap->width));
    out(static_cast<std::int32_t>(bitmap->height));
  }
  return std::move(out.bytes);
}

std::optional<PageRequest> decodeRequest(std::string_view bytes) {
  Reader in(bytes);
  PageRequest request{.url = in.text(), .source = in.text()};
  request.viewport.width = in.number<double>();
  request.viewport.height = in.number<double>();
  for (auto n = in.count(16); n > 0 && in.good(); --n) {
    std::string reference = in.text();
    const auto width = in.number<std::int32_t>(), height = in.number<std::int32_t>();
    if (width <= 0 || height <= 0 || width > kWidestBitmap || height > kWidestBitmap) {
      return std::nullopt;
    }
    request.images.emplace_back(std::move(reference),
                                std::make_shared<Bitmap>(Bitmap{width, height}));
  }
  if (!in.usedUp()) return std::nullopt;
  return request;
}

std::string encode(const PageView& view, const PageRequest& request) {
  Writer out;
  out(view.title);
  out(static_cast<std::uint64_t>(view.draws.size()));
  for (const Draw& draw : view.draws) {
    std::uint32_t image = kOwnBitmap;
    for (std::size_t i = 0; i < request.images.size(); ++i) {
      if (request.images[i].second == draw.bitmap) image = static_cast<std::uint32_t>(i);
    }
    out(draw.area);
    out(draw.crop.value_or(draw.area));
    out(image);
    if (image == kOwnBitmap) out(*draw.bitmap);
  }
  out(static_cast<std::uint64_t>(view.links.size()));
  for (const auto& link : view.links) {
    out(link.area);
    out(link.reference);
  }
  out(static_cast<std::uint64_t>(view.images.size()));
  for (const auto& image : view.images) out(image);
  return std::move(out.bytes);
}

std::optional<PageView> decodeView(std::string_view bytes, const PageRequest& request) {
  Reader in(bytes);
  PageView view{.title = in.text()};
  const std::size_t draws = in.count(68);
  if (draws > kMostPageDraws) return std::nullopt;
  for (auto n = draws; n > 0 && in.good(); --n) {
    Draw draw{.area = in.rect(), .crop = in.rect()};
    const auto image = in.number<std::uint32_t>();
    if (image == kOwnBitmap) {
      draw.bitmap = in.bitmap();
    } else if (image < request.images.size()) {
      draw.bitmap = request.images[image].second;
    }
    if (!draw.bitmap) return std::nullopt;
    view.draws.push_back(std::move(draw));
  }
  for (auto n = in.count(40); n > 0 && in.good(); --n) {
    const Rect area = in.rect();
    view.links.push_back({area, in.text()});
  }
  for (auto n = in.count(8); n > 0 && in.good(); --n) view.images.push_back(in.text());
  if (!in.usedUp()) return std::nullopt;
  return view;
}

}  // namespace mirabont
