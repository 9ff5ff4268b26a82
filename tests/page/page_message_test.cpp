/*
 * Sends a forged page view and several bitmaps through encode and back, and checks that the
 * decoders hold sizes and link areas to what the request allowed.
 */
#include <gmock/gmock.h>

#include "web/page_message.h"

namespace mirabont {
namespace {

/// A renderer that a page has taken over may answer anything: the game takes its strip only at the
/// size it asked for, and its links only inside the viewport.
TEST(PageMessage, TheRenderersAnswerStaysInTheViewport) {
  const PageRequest request{.viewport = {720, 210}, .scale = 2};
  // The strip's size is the viewport times the scale: 720 x 2 by 210 x 2.
  ASSERT_EQ(stripSize(request), std::pair(1440, 420));
  const auto strip = [](int width, int height) {
    return std::make_shared<Bitmap>(
        Bitmap{width, height, std::vector<std::uint8_t>(4u * width * height, 7)});
  };
  const PageView forged{.title = "Mirabont - Quarven",
                        .strip = strip(1440, 420),
                        .links = {{{-5000, -5000, 99999, 99999}, "over everything"},
                                  {{700, 200, 100, 100}, "across the corner"},
                                  {{800, 0, 10, 10}, "beside the viewport"},
                                  {{10, 10, 20, 20}, "inside"}}};
  // Areas are cut to the viewport, and a link with nothing left is dropped: of 100 by 100 at (700,
  // 200) there remains 20 by 10, of the area at x = 800 nothing.
  const auto read = decodeView(encode(forged), request);
  ASSERT_TRUE(read);
  std::vector<std::pair<Rect, std::string>> links;
  for (const auto& link : read->links) links.emplace_back(link.area, link.reference);
  EXPECT_THAT(links, testing::ElementsAre(std::pair(Rect{0, 0, 720, 210}, "over everything"),
                                          std::pair(Rect{700, 200, 20, 10}, "across the corner"),
                                          std::pair(Rect{10, 10, 20, 20}, "inside")));

  // One column too many, the size before scaling, and the right width at a wrong height: both
  // dimensions must match exactly.
  for (const auto& wrong : {strip(1441, 420), strip(720, 210), strip(1440, 4096)}) {
    PageView view = forged;
    view.strip = wrong;
    EXPECT_FALSE(decodeView(encode(view), request));
  }
  const PictureRequest icon{.file = "x", .most = 64};
  EXPECT_TRUE(decodePicture(encode(*strip(64, 10)), icon));
  EXPECT_FALSE(decodePicture(encode(*strip(65, 10)), icon));
}

}  // namespace
}  // namespace mirabont
