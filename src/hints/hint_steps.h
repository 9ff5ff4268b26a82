#pragma once

#include <vector>

#include "engine/condition.h"

namespace mirabont {

/// An episode's walk-through: for each hint but the last, the condition that shows it is done. The
/// last hint is always to open the exit door.
using HintSteps = std::vector<Condition>;

/// The number of the first step not yet done. It is 0 while there is nothing to do but take the
/// escape key.
inline int checkerHintNumberGet(const HintSteps& steps, const PlayState& state) {
  int number = 1;
  for (const Condition& step : steps) {
    if (!step.holds(state)) return number;
    ++number;
  }
  return state.checkerGetItem(kEscapeKey) ? number : 0;
}

}  // namespace mirabont
