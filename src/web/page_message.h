#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/tree_walk.h"

namespace mirabont {

/// What the page renderer is given: a page, the size it is shown at, and those of its images that
/// have arrived, each under the reference that the page makes to it. Only the images' sizes are
/// sent: the renderer gets bitmaps of the right size without pixels.
struct PageRequest {
  std::string url;
  std::string source;
  Size viewport;
  std::vector<std::pair<std::string, std::shared_ptr<const Bitmap>>> images;
};

/// A page as laid out for its viewport. References are as the page wrote them.
struct PageView {
  struct Link {
    Rect area;
    std::string reference;
  };

  std::string title;
  DrawList draws;                   ///< In the viewport's coordinates, from back to front.
  std::vector<Link> links;          ///< The innermost last.
  std::vector<std::string> images;  ///< The images that the page would show.
};

/// A message between the game and the page renderer is a length and that many bytes.
std::string framed(std::string message);
/// The length that a frame's first bytes announce; none while fewer have arrived.
std::optional<std::size_t> frameLength(std::string_view start);
constexpr std::size_t kFrameHeader = 8;
/// More draws than this would slow every frame that shows the page.
constexpr std::size_t kMostPageDraws = 10000;
/// A page shows at most this many pictures: the renderer lays out no more, and the game fetches no
/// more.
constexpr std::size_t kMostPagePictures = 8;

std::string encode(const PageRequest& request);
std::optional<PageRequest> decodeRequest(std::string_view bytes);
/// A draw of one of the request's images is sent as a reference to it.
std::string encode(const PageView& view, const PageRequest& request);
/// Anything malformed gives none: the renderer is not trusted.
std::optional<PageView> decodeView(std::string_view bytes, const PageRequest& request);

}  // namespace mirabont
