#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/bitmap.h"
#include "platform/tree_walk.h"

namespace mirabont {

/// What the page renderer is given: a page, the size it is shown at, and those of its images that
/// have arrived, each under the reference that the page makes to it, as the files that came. The
/// renderer decodes them; the game never does.
struct PageRequest {
  std::string url;
  std::string source;
  Size viewport;     ///< In CSS pixels, which are stage units.
  double scale = 1;  ///< The strip's pixels to a CSS pixel.
  std::vector<std::pair<std::string, std::string>> images;
};

/// A picture from outside, to be decoded and brought down to fit `most` pixels.
struct PictureRequest {
  std::string file;
  int most = 0;  ///< The widest and tallest that the bitmap may be.
};

/// A page as laid out for its viewport, and painted. References are as the page wrote them.
struct PageView {
  struct Link {
    Rect area;
    std::string reference;
  };

  std::string title;
  /// The viewport, painted at the request's scale: stripSize() of it.
  std::shared_ptr<const Bitmap> strip;
  std::vector<Link> links;          ///< In the viewport, the innermost last.
  std::vector<std::string> images;  ///< The images that the page would show.
};

/// A message between the game and the page renderer is a length and that many bytes.
std::string framed(std::string message);
/// The length that a frame's first bytes announce; none while fewer have arrived.
std::optional<std::size_t> frameLength(std::string_view start);
constexpr std::size_t kFrameHeader = 8;
/// More draws than this are not painted.
constexpr std::size_t kMostPageDraws = 10000;
/// The largest header strip, in pixels each way: far beyond any screen.
constexpr int kWidestStrip = 4096;
constexpr double kMostStripPixels = 2048.0 * 2048.0;
/// The viewport that a request is laid out in, and the size of the strip that paints it.
Rect viewportOf(const PageRequest& request);
std::pair<int, int> stripSize(const PageRequest& request);
/// A page shows at most this many pictures: the renderer lays out no more, and the game fetches no
/// more.
constexpr std::size_t kMostPagePictures = 8;

std::string encode(const PageRequest& request);
std::string encode(const PictureRequest& request);
std::optional<std::variant<PageRequest, PictureRequest>> decodeRequest(std::string_view bytes);
std::string encode(const PageView& view);
std::string encode(const Bitmap& picture);
/// Anything malformed gives none: the renderer is not trusted. A strip must be of the request's
/// size, and links are cut to its viewport.
std::optional<PageView> decodeView(std::string_view bytes, const PageRequest& request);
/// A picture must fit the request's bound.
std::shared_ptr<const Bitmap> decodePicture(std::string_view bytes, const PictureRequest& request);

}  // namespace mirabont
