#pragma once

#include <map>
#include <string>
#include <vector>

#include "art/node.h"
#include "platform/art_library.h"

namespace mirabont::art {

/// A stretch of plain SVG that becomes one picture.
struct PictureSource {
  std::string svg;
  double resolution = 1;  ///< Pixels to a unit.
  Rect window;            ///< The part of the SVG that can ever be seen.
  Location location;

  /// Names the content: equal sources bake to equal pictures.
  std::string key() const;
};

/// Cuts expanded markup into symbols, and the plain SVG between their moving parts into pictures.
class Assembler {
 public:
  /// Makes the symbol of a clip that stands by itself, shown at `detail` times its size.
  /// Throws ArtError.
  SymbolId add(const Node& clip, double detail = 1);

  /// Until it is baked, a picture's area is its whole window and its id an index of `pictures`.
  ArtLibrary library;
  std::vector<PictureSource> pictures;

 private:
  class SymbolBuilder;
  PictureId addPicture(PictureSource source);

  std::map<std::string, PictureId> picture_ids_;
};

}  // namespace mirabont::art
