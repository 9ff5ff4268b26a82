#pragma once

#include <string>
#include <vector>

#include "art/expander.h"

namespace mirabont::art {

/// A view of the play that a hint page shows, frozen: room `room`, and the view `view` of the
/// scene at `place`, or the room itself where both are empty.
struct Glimpse {
  std::string folder;
  int page = 0;
  int room = 0;
  std::string place;
  std::string view;
  Still still;
};

/// The views of the play that the hint pages of a folder show. Pictures that no room or scene
/// shows, such as an item, are left out.
std::vector<Glimpse> hintGlimpses(const Sources& sources, const std::string& folder,
                                  Expander& expander, const SharedSvg& shared);

/// One line for each: the folder, the page, the room, the place and the view ("-" for none), the
/// frame, the part seen ("x,y,w,h", or "-" for all), and for each named clip "name=frame" where the
/// still chooses its frame (or "hidden"), and "name~1" where it is left on its first.
std::string glimpseLines(const std::vector<Glimpse>& glimpses);

}  // namespace mirabont::art
