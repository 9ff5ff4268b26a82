#pragma once

#include <functional>
#include <string>

#include "engine/play_state.h"

namespace mirabont {

/// A question about the play state, put together like a sentence: `got("plate") && !keyitem(3)`.
struct Condition {
  std::function<bool(const PlayState&)> holds;
};

Condition operator&&(Condition a, Condition b);
Condition operator||(Condition a, Condition b);
Condition operator!(Condition a);

/// The item has been found, whatever became of it.
Condition got(std::string item);
Condition used(std::string item);
/// The item is held, and chosen in the inventory bar.
Condition selected(std::string item);
Condition stateIs(std::string item, int state);
Condition keyitem(int k);
Condition solved(std::string lock);
Condition flagged(std::string flag);

}  // namespace mirabont
