#pragma once

#include <vector>

#include "places/lock.h"
#include "support/player.h"

namespace mirabont {

/// Enters a code into a lock by real taps, and confirms it. Says false, and taps nothing, if that
/// takes items which the player does not hold.
bool enterCode(Player& player, const Lock& lock, const PlayState& state, const Code& code);

/// The inventory slots whose item is held, from 1.
std::vector<int> heldSlots(const PlayState& state);

}  // namespace mirabont
