#pragma once

#include <vector>

#include "platform/clip.h"

namespace mirabont {

/// The pictures that the tree shows or could soon show, likeliest first, each once.
///
/// The guess needs nothing from the game: a picture is the likelier the fewer changes of frame it
/// is away, and the deeper the clip that would change, since play goes on in the innermost clips.
std::vector<PictureId> likelyPictures(Clip& root);

}  // namespace mirabont
