/*
 * Builds small PNG and JPEG files in memory and decodes them, then measures and draws text with
 * installed fonts. The picture half compares decoded pixels with those that went into the file,
 * and gives the decoder damaged and oversized files as well. The text half loads font bytes
 * through fontconfig, opens them in several styles and compares each drawn run with the font's own
 * measurements. startTextFonts() comes before the first TextFont::open().
 */
#include <fontconfig/fontconfig.h>
#include <gmock/gmock.h>
#include <png.h>

#include <fstream>
#include <iterator>

#include "support/jpeg_file.h"
#include "web/page/image_file.h"
#include "web/page/text_font.h"

namespace mirabont {
namespace {

std::string png(int width, int height, png_uint_32 format,
                const std::vector<std::uint8_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  png_alloc_size_t size = 0;
  // Without a buffer libpng just reports the size needed; the second call fills a string of that
  // size. A row stride of 0 means that rows follow each other without gaps.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string file(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr));
  return file;
}

/// A JPEG of one colour, given in the file's own colour space.
std::string jpeg(J_COLOR_SPACE space, std::vector<JSAMPLE> colour, bool progressive = false) {
  // The sampler ignores its first two arguments, so all pixels are alike. It holds its own copy of
  // the colour, whose length also gives the number of components.
  return jpegFile(
      {.space = space,
       .components = static_cast<int>(colour.size()),
       .progressive = progressive,
       .sample = [colour](int, int, int k) { return colour[static_cast<std::size_t>(k)]; }});
}

/// Every kind of file comes out as straight RGBA, and a damaged one as nothing, with the process
/// going on: the JPEG library's own answer to a damaged file is to end the process.
TEST(PictureFile, DecodesToStraightRgbaOrNothing) {
  const std::vector<std::uint8_t> see_through = {255, 0, 0, 255, 10, 200, 30, 128, 0, 0, 0, 0};
  const struct {
    const char* what;
    std::string file;
    std::vector<std::uint8_t> first_pixel;  ///< Empty for a file that is refused.
  } cases[] = {
      {"RGBA PNG", png(3, 1, PNG_FORMAT_RGBA, see_through), {255, 0, 0, 255}},
      {"grey PNG", png(2, 2, PNG_FORMAT_GRAY, {90, 90, 90, 90}), {90, 90, 90, 255}},
      {"JPEG", jpeg(JCS_RGB, {200, 100, 50}), {200, 100, 50, 255}},
      {"progressive JPEG", jpeg(JCS_RGB, {200, 100, 50}, true), {200, 100, 50, 255}},
      {"grey JPEG", jpeg(JCS_GRAYSCALE, {77}), {77, 77, 77, 255}},
      // Adobe's inverted inks: full cyan ink is stored as 0.
      {"CMYK JPEG", jpeg(JCS_CMYK, {0, 255, 255, 255}), {0, 255, 255, 255}},
      {"PNG cut short", png(3, 1, PNG_FORMAT_RGBA, see_through).substr(0, 40), {}},
      {"JPEG of its header alone", jpeg(JCS_RGB, {1, 2, 3}).substr(0, 200), {}},
      {"JPEG whose tables are noise",
       jpeg(JCS_RGB, {1, 2, 3}).replace(25, 60, std::string(60, '\x7f')),
       {}},
      {"PNG too large to want",
       png(1100, 1000, PNG_FORMAT_GRAY, std::vector<std::uint8_t>(1100000)),
       {}},
  };
  for (const auto& [what, file, first_pixel] : cases) {
    SCOPED_TRACE(what);
    const auto bitmap = decodeImageFile(file);
    if (first_pixel.empty()) {
      // A JPEG cut short may still show what arrived; a refused one is null.
      if (bitmap) {
        // Null or a bitmap will do here, but a bitmap must have four bytes for each pixel it
        // claims.
        EXPECT_EQ(bitmap->rgba.size(), 4u * bitmap->width * bitmap->height);
      }
      continue;
    }
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->rgba.size(), 4u * bitmap->width * bitmap->height);
    // JPEG loses a little, so a channel may be 3 off. The CMYK case has full cyan and no other
    // ink, hence red 0 with green and blue 255.
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(bitmap->rgba[c], first_pixel[c], 3) << c;
  }
  // Exact, and over all three pixels, where the loop looks at the first alone. Colours multiplied
  // by alpha would turn 10, 200, 30 at alpha 128 into about 5, 100, 15.
  const auto straight = decodeImageFile(png(3, 1, PNG_FORMAT_RGBA, see_through));
  ASSERT_TRUE(straight);
  EXPECT_EQ(straight->rgba, see_through);
  // The loop would also accept a bitmap for this file; here its 1,100,000 pixels must give null.
  EXPECT_FALSE(
      decodeImageFile(png(1100, 1000, PNG_FORMAT_GRAY, std::vector<std::uint8_t>(1100000))));
}

// Returns the bytes of the font file that fontconfig matches to the family, or an empty string if
// there is no match or the file cannot be read. The match is the nearest font, so a family that is
// not installed can yield another one's file.
std::string fontFile(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* path = nullptr;
  std::string bytes;
  // The path points into the match, so it is used before that pattern is destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    std::ifstream in(reinterpret_cast<const char*>(path), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return bytes;
}

/// Text is shaped, kerned and drawn in the width that it is measured at, for every look.
TEST(TextFont, DrawsRunsAsWideAsItMeasuresThem) {
  ASSERT_TRUE(startTextFonts());
  const std::uint8_t ink[4] = {20, 40, 60, 255};
  for (const char* family : {"EB Garamond", "M PLUS 1"}) {
    const std::string file = fontFile(family);
    ASSERT_FALSE(file.empty()) << family;
    for (const TextStyle style :
         {TextStyle{}, TextStyle{.italic = true}, TextStyle{.underline = true}}) {
      SCOPED_TRACE(::testing::Message() << family << (style.italic ? " italic" : "")
                                        << (style.underline ? " underlined" : ""));
      const auto font = TextFont::open(file, 0, 52, style);
      ASSERT_TRUE(font);
      EXPECT_GT(font->ascent(), 0);
      EXPECT_LT(font->descent(), 0);
      for (const std::string_view text : {"AVATAR", "ヘッダー", "office"}) {
        const auto run = font->draw(text, ink);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->width, font->width(text));
        EXPECT_GE(run->height, font->height());
        int inked = 0;
        bool in_ink = true, underlined = false;
        // The colour is checked in fully transparent pixels too: alpha alone carries the shape.
        for (std::size_t i = 0; i < run->rgba.size(); i += 4) {
          in_ink = in_ink && std::equal(ink, ink + 3, run->rgba.begin() + i);
          inked += run->rgba[i + 3] > 0;
        }
        // Rows from ascent() down lie below the baseline. One that is opaque from edge to edge
        // counts as the underline, and text without that style may have none.
        for (int y = font->ascent(); y < run->height; ++y) {
          const auto row = run->rgba.begin() + 4 * y * run->width;
          bool whole = true;
          for (int x = 0; x < run->width; ++x) whole = whole && row[4 * x + 3] == 255;
          underlined = underlined || whole;
        }
        EXPECT_TRUE(in_ink);
        EXPECT_GT(inked, run->width * run->height / 20) << text;
        EXPECT_EQ(underlined, style.underline) << text;
      }
      // The pair is kerned closer than its letters set apart.
      EXPECT_LT(font->width("AV"), font->width("A") + font->width("V"));
    }
  }
  const std::string file = fontFile("M PLUS 1");
  const auto plain = TextFont::open(file, 0, 52, {});
  // The same bytes serve both, so the extra width comes from the style and not from another font
  // file.
  const auto italic = TextFont::open(file, 0, 52, {.italic = true});
  EXPECT_GT(italic->width("l"), plain->width("l"));
  EXPECT_FALSE(TextFont::open("not a font", 0, 52, {}));
}

}  // namespace
}  // namespace mirabont
