#pragma once

#include "art/node.h"

namespace mirabont::art {

/// Throws ArtError for what librsvg would pass over in silence: an element or attribute that it
/// does not draw, a bad number, colour, transform or path. Looks at the one element only.
void checkSvg(const Node& node);

}  // namespace mirabont::art
