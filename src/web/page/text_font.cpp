/*
 * Sets a run of text in one face, size and style, and either measures it or paints it into a
 * bitmap. HarfBuzz chooses and places the glyphs, and FreeType draws them as grey coverage from
 * the same face. Measuring and drawing both go through shape, so they agree on the run's box.
 * Shaping fills a glyph cache and hands out pointers into it, which hold until a later shaping
 * empties it.
 */
#include "web/page/text_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace mirabont {
namespace {

/// How far italic text leans: the slant's run over its rise.
constexpr float kSlant = 0.207f;
/// The glyphs that one font keeps drawn, in bytes of coverage; past it they are drawn afresh.
constexpr std::size_t kMostGlyphBytes = 16 << 20;

// Clearing the low six bits rounds towards minus infinity, where plain division would round
// towards zero: -70 becomes -128, so -2 and not -1. Rounding up builds on it: 70 becomes 133, then
// 2.
int floorPixels(long sixtyFourths) { return static_cast<int>((sixtyFourths & -64) / 64); }
int ceilPixels(long sixtyFourths) { return floorPixels(sixtyFourths + 63); }

// Made on first use and shared by all fonts; null if FreeType can't start. Its end closes any face
// still open, so fonts must be gone before it.
FT_Library library() {
  static const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library(
      [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
      }(),
      FT_Done_FreeType);
  return library.get();
}

}  // namespace

// Either handle may still be null when open gives up halfway. The shaper holds its own reference
// to the face, so each is released once.
struct TextFont::Handles {
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  ~Handles() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
  }
};

struct TextFont::Glyph {
  int left = 0, top = 0, width = 0, rows = 0;
  /// Where the glyph's box ends, from the pen: its outline's, and for italic the slant's reach.
  int reach = 0;
  // Rows from the top down, `width` bytes each, with no padding; empty for a glyph that has no ink
  // or couldn't be drawn.
  std::vector<std::uint8_t> coverage;
};

/// A glyph where it is drawn, from the left of the run and the top of its line box.
struct TextFont::Placed {
  // Borrowed from glyphs_, which must therefore keep its entries in place as it grows.
  const Glyph* glyph;
  int x, y;
};

/// A run's glyphs, and the box they are drawn in: from the line box's top left, and as far as
/// any glyph reaches out of it.
struct TextFont::Shaped {
  std::vector<Placed> glyphs;
  int left = 0, right = 0, top = 0, bottom = 0;
};

// FreeType reads from `file` without copying it, so those bytes must outlive the font. Null if the
// face can't be opened, isn't scalable or can't take the size.
std::unique_ptr<TextFont> TextFont::open(std::string_view file, long index, int size,
                                         TextStyle style) {
  FT_Library fonts = library();
  if (!fonts || file.empty() || size < 1) return nullptr;
  std::unique_ptr<TextFont> font(new TextFont);
  font->handles_ = std::make_unique<Handles>();
  FT_Face& face = font->handles_->face;
  if (FT_New_Memory_Face(fonts, reinterpret_cast<const FT_Byte*>(file.data()),
                         static_cast<FT_Long>(file.size()), index, &face) != 0) {
    face = nullptr;
    return nullptr;
  }
  // With no resolution given FreeType assumes 72 dots an inch, so a point is a pixel and `size` is
  // in pixels.
  if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, size * 64L, 0, 0) != 0) return nullptr;
  font->handles_->shaper = hb_ft_font_create_referenced(face);
  // The same flags as glyph loads with, so that the advances match the glyphs drawn.
  hb_ft_font_set_load_flags(font->handles_->shaper, FT_LOAD_DEFAULT);

  // Takes font units to sixty-fourths of a pixel. With 2048 units to the em at size 16 it is one
  // half, so an ascender of 1900 gives 950, and ascent_ is 15.
  const FT_Fixed scale = face->size->metrics.y_scale;
  font->style_ = style;
  font->ascent_ = ceilPixels(FT_MulFix(face->ascender, scale));
  font->descent_ = ceilPixels(FT_MulFix(face->descender, scale));
  // Rounded from the whole span, so it need not equal ascent_ less descent_, which is negative
  // below the baseline: 14.2 and -3.9 pixels give 15, -3 and 19.
  font->height_ = ceilPixels(FT_MulFix(face->ascender - face->descender, scale));
  font->underline_top_ =
      font->ascent_ - floorPixels(FT_MulFix(face->underline_position, scale)) - 1;
  font->underline_thickness_ =
      std::max(1, floorPixels(FT_MulFix(face->underline_thickness, scale)));
  return font;
}

// Defined here because the handles can only be destroyed where their type is complete.
TextFont::~TextFont() = default;

const TextFont::Glyph& TextFont::glyph(unsigned index) {
  if (const auto found = glyphs_.find(index); found != glyphs_.end()) return found->second;
  // Stored before loading, so a glyph that fails stays in the cache as an empty one and isn't
  // tried again.
  Glyph& glyph = glyphs_[index];
  FT_Face face = handles_->face;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  // The slant is reckoned over the whole line height: at 20 pixels it adds 265 sixty-fourths, so
  // an outline ending at 9 pixels reaches 14.
  glyph.reach = ceilPixels(slot->metrics.horiBearingX + slot->metrics.width +
                           (style_.italic ? std::lround(kSlant * height_ * 64) : 0));
  if (style_.italic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Moves each point right by kSlant times its height above the baseline, which itself stays
    // put. It must come before rendering, which turns the outline into pixels.
    FT_Matrix slant{1 << 16, static_cast<FT_Fixed>(kSlant * (1 << 16)), 0, 1 << 16};
    FT_Outline_Transform(&slot->outline, &slant);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
  for (int y = 0; y < glyph.rows; ++y) {
    // FreeType may pad its rows, so the step is the pitch and only `width` bytes are copied.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::copy_n(row, glyph.width, glyph.coverage.begin() + y * glyph.width);
  }
  glyph_bytes_ += glyph.coverage.size();
  return glyph;
}

TextFont::Shaped TextFont::shape(std::string_view text) {
  using Buffer = std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)>;
  // Between runs, so that no run loses the glyphs it places.
  if (glyph_bytes_ > kMostGlyphBytes) {
    // This ends the pointers in any earlier Shaped, so a caller must be done with one before
    // shaping again.
    glyphs_.clear();
    glyph_bytes_ = 0;
  }
  const Buffer buffer(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0,
                     static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buffer.get());
  // Set after the guess, which would pick right to left for some scripts; the pen below counts on
  // moving right.
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
  hb_shape(handles_->shaper, buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);

  Shaped shaped;
  shaped.glyphs.reserve(count);
  long pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, `codepoint` holds a glyph index, no longer a character.
    const Glyph& drawn = glyph(infos[i].codepoint);
    // The pen keeps its fractions and only the position is rounded, so errors don't add up:
    // advances of 7.5 pixels place glyphs at 0, 7 and 15.
    const int x = floorPixels(pen + positions[i].x_offset) + drawn.left;
    const int y = ascent_ - drawn.top - floorPixels(positions[i].y_offset);
    shaped.right = std::max(shaped.right, floorPixels(pen) + drawn.reach);
    pen += positions[i].x_advance;
    shaped.glyphs.push_back({&drawn, x, y});
    shaped.left = std::min(shaped.left, x);
    // Counting the pen gives a trailing space its width, though it has no ink.
    shaped.right = std::max({shaped.right, x + drawn.width, floorPixels(pen)});
    shaped.top = std::min(shaped.top, y);
    shaped.bottom = std::max(shaped.bottom, y + drawn.rows);
  }
  shaped.bottom = std::max(shaped.bottom, height_);
  if (style_.underline) {
    shaped.bottom = std::max(shaped.bottom, underline_top_ + underline_thickness_);
  }
  return shaped;
}

int TextFont::width(std::string_view text) {
  const Shaped shaped = shape(text);
  return shaped.right - shaped.left;
}

// Null when the run has no width, as for empty text. Pixels carry the ink's colour throughout, and
// only their alpha varies.
std::shared_ptr<const Bitmap> TextFont::draw(std::string_view text, const std::uint8_t (&ink)[4]) {
  const Shaped shaped = shape(text);
  const int width = shaped.right - shaped.left, height = shaped.bottom - shaped.top;
  if (width <= 0 || height <= 0) return nullptr;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
  // Coverage where glyphs overlap is the union of their bits, as a run has always been drawn.
  for (const auto& [glyph, left, top] : shaped.glyphs) {
    // The box may start left of or above the line box, at negative offsets; taking them away puts
    // its corner at 0 and keeps each glyph inside the bitmap.
    const int x = left - shaped.left, y = top - shaped.top;
    for (int row = 0; row < glyph->rows; ++row) {
      for (int column = 0; column < glyph->width; ++column) {
        coverage[(y + row) * width + x + column] |= glyph->coverage[row * glyph->width + column];
      }
    }
  }
  if (style_.underline) {
    const int top = std::max(0, underline_top_ - shaped.top);
    for (int row = top; row < top + underline_thickness_ && row < height; ++row) {
      std::fill_n(coverage.begin() + row * width, width, 0xff);
    }
  }
  auto bitmap = std::make_shared<Bitmap>(Bitmap{width, height});
  bitmap->rgba.reserve(4 * coverage.size());
  for (const std::uint8_t covered : coverage) {
    // The ink's alpha scales the coverage: 128 of each gives 64.
    bitmap->rgba.insert(bitmap->rgba.end(), {ink[0], ink[1], ink[2],
                                             static_cast<std::uint8_t>(covered * ink[3] / 255)});
  }
  return bitmap;
}

// Makes the library ahead of the first font. A failure is kept too, so later calls give the same
// answer.
bool startTextFonts() { return library() != nullptr; }

}  // namespace mirabont
