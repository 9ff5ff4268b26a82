#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "platform/bitmap.h"

namespace mirabont {

/// The look of a run of text beyond its face and size.
struct TextStyle {
  bool italic = false;
  bool underline = false;
};

/// One face at one size in pixels, opened from a font file in memory that outlives it: text is
/// shaped with HarfBuzz (kerning and ligatures), and its glyphs drawn anti-aliased by FreeType,
/// slanted for italic. Lengths are whole pixels; the line box is `height()` tall with its baseline
/// `ascent()` down.
class TextFont {
 public:
  /// Null if the file holds no face at `index` that FreeType can scale.
  static std::unique_ptr<TextFont> open(std::string_view file, long index, int size,
                                        TextStyle style);
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;
  ~TextFont();

  int ascent() const { return ascent_; }
  /// Below the baseline, and so negative.
  int descent() const { return descent_; }
  int height() const { return height_; }

  /// How wide the UTF-8 text is drawn.
  int width(std::string_view text);
  /// The text in `ink` on a transparent bitmap of its width and the font's height; null for
  /// nothing to draw.
  std::shared_ptr<const Bitmap> draw(std::string_view text, const std::uint8_t (&ink)[4]);

 private:
  struct Glyph;
  struct Placed;
  struct Shaped;

  TextFont() = default;
  const Glyph& glyph(unsigned index);
  Shaped shape(std::string_view text);

  struct Handles;
  std::unique_ptr<Handles> handles_;
  TextStyle style_;
  int ascent_ = 0, descent_ = 0, height_ = 0;
  int underline_top_ = 0, underline_thickness_ = 1;
  std::map<unsigned, Glyph> glyphs_;
  std::size_t glyph_bytes_ = 0;
};

/// Sets FreeType up for the fonts of this process, once; false if it cannot be.
bool startTextFonts();

}  // namespace mirabont
