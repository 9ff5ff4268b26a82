/*
 * Collects typed keys in the entry and derives the frame of each display place from it.
 */
#include "places/keypad_lock.h"

#include "platform/instance_name.h"

namespace mirabont {

FrameRef KeypadLock::frameOfPlace(int place) const {
  const bool lettered = spec.keys.find('?') != std::string::npos;
  // Signed sizes let the index go below 0 for blanks. With an answer of four digits and {7, 2}
  // typed, place 1 gets -2 and shows "none", while place 3 gets 0 and shows frame 8.
  const auto blanks_before = lettered ? 0 : std::ssize(data().pass_array) - std::ssize(entry_);
  const auto index = place - 1 - blanks_before;
  if (index < 0 || index >= std::ssize(entry_)) return "none";
  if (lettered) return std::string(1, static_cast<char>(entry_[index]));
  return entry_[index] + 1;
}

ViewRule KeypadLock::withDisplay(const ViewRule& look) const {
  return look.with(spec.places, ViewRule([this](Clip& place, const PlayState&) {
                     place.show(frameOfPlace(nameNumber(place.name())));
                   }));
}

void KeypadLock::tap(std::string_view target) {
  // Tested before full(), or a complete entry would be emptied instead of checked.
  if (target == spec.ok) return checkEntry(spec.opened, spec.right_sound, spec.clear_sound);
  if (target == spec.clear || full()) return reject(spec.clear_sound);
  entry_.push_back(*matchName(spec.keys, target));
  play(spec.key_sound);
}

}  // namespace mirabont
