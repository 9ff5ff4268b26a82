#pragma once

#include <memory>

#include "art/node.h"

typedef struct _PangoContext PangoContext;

namespace mirabont::art {

/// Sets wrapped text with the fonts and the shaper that will draw it. Throws ArtError for text
/// that overflows its box or needs a glyph that the game's fonts lack.
class Typesetter {
 public:
  Typesetter();

  /// <clip:text>: a group of <text> lines.
  Node text(Node node) const;
  /// <clip:caption>: a language clip with the frames "ja" and "en".
  Node caption(Node node) const;

 private:
  std::shared_ptr<PangoContext> context_;
};

}  // namespace mirabont::art
