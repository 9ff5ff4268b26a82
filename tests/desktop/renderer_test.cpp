/*
 * Renders small scenes into a 64 x 64 frame and checks single pixels, ranges of brightness or
 * whole frames. start() makes a new renderer, so a test can compare a frame built up step by step
 * with one painted from nothing. The pictures are a white and a red square, a disc with
 * transparent surroundings and stripes one pixel wide, which show up seams, fringes and uneven
 * scaling. The last tests turn to the picture cache, its threads and its bounds.
 */
#include "desktop/renderer.h"

#include <gmock/gmock.h>

#include "picture_pack.h"

namespace mirabont {
namespace {

constexpr std::uint32_t kBlack = 0xff000000, kWhite = 0xffffffff, kRed = 0xffff0000;

class RendererTest : public testing::Test {
 protected:
  void start(std::uint32_t background, double art_scale) {
    // Replacing the renderer also drops its last frame, so the next render paints everything.
    renderer_.emplace(pack_, background);
    renderer_->configure({64, 64}, art_scale);
  }
  std::uint32_t at(int x, int y) const { return *renderer_->frame().pixel(x, y); }
  /// The least and the greatest green in an area of the frame.
  std::pair<int, int> greenRange(const Rect& area) const {
    // Green stands for brightness here, since the pictures measured with it are black, white or
    // grey.
    int least = 255, most = 0;
    for (int y = area.y; y < area.bottom(); ++y) {
      for (int x = area.x; x < area.right(); ++x) {
        least = std::min<int>(least, at(x, y) >> 8 & 0xff);
        most = std::max<int>(most, at(x, y) >> 8 & 0xff);
      }
    }
    return {least, most};
  }

  PicturePack source_;
  const PictureId white_ = source_.addPlain(30, kWhite);
  const PictureId red_ = source_.addPlain(30, kRed);
  const PictureId disc_ = source_.add(
      30, 30, [](int x, int y) { return std::hypot(x - 15, y - 15) < 12 ? kWhite : 0; });
  const PictureId stripes_ =
      source_.add(240, 240, [](int x, int) { return x % 2 ? kWhite : kBlack; });
  // Members are initialised in the order of their declaration, so the pack must come after the
  // pictures that it is to hold.
  const Pack pack_ = source_.write();
  std::optional<Renderer> renderer_;
};

TEST_F(RendererTest, AppliesTransformCropAndAlpha) {
  start(kBlack, 1.5);
  const auto bitmap = std::make_shared<Bitmap>(Bitmap{1, 1, {0, 0, 255, 128}});
  // The rotation is applied first and takes (x, y) to (-y, x), then the shift adds 10 to x. The 20
  // x 10 area thus covers x from 0 to 10 and y from 0 to 20, so (5, 15) is red and (15, 5) is not.
  renderer_->render(
      {{.picture = red_,
        .area = {0, 0, 20, 10},
        .matrix = Matrix::translation(10, 0) * Matrix::rotation(90)},
       {.picture = white_, .area = {30, 30, 20, 20}, .alpha = 0.5, .crop = Rect{0, 0, 40, 64}},
       {.bitmap = bitmap, .area = {60, 60, 4, 4}}});
  EXPECT_EQ(at(5, 15), kRed);
  EXPECT_EQ(at(15, 5), kBlack);
  // The crop ends at x = 40, so column 39 is half white and column 40 stays black.
  EXPECT_NEAR(at(39, 35) & 0xff, 128, 1);
  EXPECT_EQ(at(40, 35), kBlack);
  // The bitmap's colour is not premultiplied: blue 255 at alpha 128 over black gives 128, which is
  // 0x80.
  EXPECT_EQ(at(63, 63), 0xff000080);
}

TEST_F(RendererTest, LeavesNoSeamsAndNoDarkFringesAtAnyScale) {
  for (const double scale : {0.37, 0.75, 0.83, 1.0, 1.5, 1.55}) {
    // The shift by fractions puts the edge shared by the two squares between pixels, at 20 * 0.37
    // + 0.3 = 7.7 for the first scale. If each square covered that pixel in part, the black
    // background would show through.
    const Matrix matrix{scale, 0, 0, scale, 0.3, 0.5};
    start(kBlack, scale);
    renderer_->render(
        {{.picture = white_, .area = {0, 0, 20, 20}, .matrix = matrix},
         {.picture = white_, .area = {20, 0, 20, 20}, .matrix = matrix},
         {.picture = disc_, .area = {0, 0, 20, 20}, .matrix = matrix},
         {.picture = disc_, .area = {20, -5, 20, 20}, .matrix = matrix * Matrix::rotation(10)}});
    // The discs lie on white, so their soft edges must stay white too. One step below 255 is left
    // for rounding.
    EXPECT_GE(greenRange(snapped(matrix.map(Rect{0, 0, 40, 20}))).first, 254) << scale;
  }
}

TEST_F(RendererTest, FineDetailShrinksToAnEvenGrey) {
  for (const double side : {21.0, 37.0, 55.0}) {
    start(kBlack, 1.5);
    renderer_->render({{.picture = stripes_, .area = {0, 0, side, side}}});
    // At 21 pixels each one takes in more than 11 stripes, whose mean is about 127. Picking single
    // source pixels would give bands of black and white instead.
    EXPECT_THAT(greenRange({0, 0, side, side}), testing::Pair(testing::Ge(120), testing::Le(136)));
  }
}

TEST_F(RendererTest, AZoomPaintsWhatEachOfItsFramesWouldAlone) {
  start(kBlack, 1.5);
  // The sizes go up and down and come back to 12, so anything kept from an earlier size would show
  // in the comparison.
  for (const double side : {12.0, 50.0, 23.0, 11.5, 70.0, 12.0}) {
    const Draw draw{.picture = stripes_, .area = {3, 2, side, side}, .alpha = 0.8};
    renderer_->render({draw});
    Image alone(64, 64);
    alone.fill(alone.bounds(), kBlack);
    alone.paint(*renderer_->pictures().get(stripes_), draw, alone.bounds());
    EXPECT_TRUE(renderer_->frame().toBitmap().rgba == alone.toBitmap().rgba) << side;
  }
}

TEST_F(RendererTest, APictureAtItsOwnSizeStaysSharpBetweenPixels) {
  start(kBlack, 1.5);
  renderer_->render({{.picture = stripes_, .area = {0.4, 0.4, 240, 240}}});
  // Blending for the offset of 0.4 would turn the stripes grey. They stay sharp because the
  // picture is moved to whole pixels: even columns are black, odd ones white.
  EXPECT_EQ(std::pair(at(10, 10), at(11, 10)), std::pair(kBlack, kWhite));
}

TEST_F(RendererTest, RepaintsOnlyWhatChangedAndGetsTheSamePicture) {
  const auto scene = [this](double step) -> DrawList {
    return {{.picture = stripes_, .area = {0, 0, 170, 170}},
            {.picture = red_, .area = {10, 5, 9, 9}, .matrix = Matrix::rotation(step * 17)},
            {.picture = disc_, .area = {0, 0, 40, 40}, .alpha = 0.5}};
  };
  start(kBlack, 1.5);
  for (const int step : {0, 1, 2}) renderer_->render(scene(step));
  // render() returns the area it repainted. Only the red square turns, so that area must be
  // narrower than half the frame.
  EXPECT_THAT(renderer_->render(scene(3)).width, testing::AllOf(testing::Gt(0), testing::Lt(32)));
  EXPECT_TRUE(renderer_->render(scene(3)).empty());
  const Bitmap patched = renderer_->frame().toBitmap();

  start(kBlack, 1.5);
  renderer_->render(scene(3));
  // The square lies between the stripes and a half transparent disc, so a correct patch has to
  // paint all three again inside its area.
  EXPECT_TRUE(patched.rgba == renderer_->frame().toBitmap().rgba);
}

TEST_F(RendererTest, PaintsFromPicturesWhileTheCachePacksThem) {
  // Painted pictures that are wanted again are packed by the cache's threads from the very images
  // that the game thread paints from. The frames must come out as when nothing packs meanwhile.
  const auto scene = [this](int step) -> DrawList {
    return {{.picture = stripes_, .area = {0, 0, 64, 64}, .alpha = 0.9},
            {.picture = disc_,
             .area = {static_cast<double>(step % 7), 3, 40, 40},
             .matrix = Matrix::rotation(step)},
            {.picture = red_, .area = {40, 40, 12, 12}, .alpha = 0.5}};
  };
  start(kBlack, 0.75);
  std::vector<Bitmap> alone;
  // The comma makes the render happen before the frame is copied.
  for (int step = 0; step < 24; ++step)
    alone.push_back((renderer_->render(scene(step)), renderer_->frame().toBitmap()));

  start(kBlack, 0.75);
  for (int step = 0; step < 24; ++step) {
    renderer_->pictures().prefetch(std::vector{disc_, stripes_, red_});
    renderer_->render(scene(step));
    EXPECT_TRUE(renderer_->frame().toBitmap().rgba == alone[step].rgba) << step;
  }
  renderer_->pictures().waitUntilIdle();
}

TEST_F(RendererTest, TheCacheDecodesAheadAndKeepsToItsBounds) {
  // A 30 pixel picture is 15 pixels wide at a scale of 0.75, so it takes 15 * 15 * 4 = 900 bytes
  // unpacked, and each bound holds two of them.
  constexpr std::size_t kOne = 15 * 15 * 4;
  PictureCache cache(pack_, 0.75, {.painted_bytes = kOne * 2, .packed_bytes = kOne * 2});
  cache.prefetch(std::vector{red_, white_, disc_, stripes_});
  cache.waitUntilIdle();
  const std::size_t packed = cache.bytes();
  EXPECT_GT(packed, 0u);
  EXPECT_LE(packed, kOne * 2);

  const auto red = cache.get(red_);
  EXPECT_EQ(red->bounds(), (Rect{0, 0, 15, 15}));
  EXPECT_EQ(*red->pixel(7, 7), kRed) << "unpacked as it was";
  cache.get(disc_);
  cache.get(white_);
  // The painted pictures have their own bound on top of what was packed before.
  EXPECT_LE(cache.bytes(), kOne * 2 + packed);
  EXPECT_EQ(cache.get(white_), cache.get(white_));
  // Red, disc and white were painted in turn, one more than fits, so red had to go and is now a
  // new image.
  EXPECT_NE(cache.get(red_), red) << "the picture used longest ago was dropped from those painted";
  // The stripes alone are 120 x 120 * 4 = 57,600 bytes, far above the bound, and must still be
  // delivered.
  EXPECT_EQ(*cache.get(stripes_)->pixel(1, 0) >> 24, 0xffu);
}

}  // namespace
}  // namespace mirabont
