#pragma once

#include "engine/play_state.h"
#include "platform/store_value.h"

namespace mirabont {

/// The keys that a save writes into the episode's slot.
Record checkerSaveDataGet(const PlayState& state);

/// The game that a slot holds. It never fails: what is missing, of the wrong type or length, or out
/// of range is as in a new game.
PlayState saveDataReadCheck(const EpisodeData& episode, const Record& slot);

}  // namespace mirabont
