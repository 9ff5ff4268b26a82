/*
 * Steps the tapped wheel and saves; an OK tap, if any, judges the setting.
 */
#include "places/wheel_lock.h"

#include "platform/instance_name.h"

namespace mirabont {

void WheelLock::tap(std::string_view target) {
  if (spec.still_once_solved && scene_.state().solved(name())) return;
  if (target == spec.ok) return checkSetting(spec.opened, spec.right_sound, spec.wrong_sound);

  const Setting& range = *data().setting;
  int& value = position(*matchName(spec.wheels, target));
  // With a range of 1 to 4, 4 steps back to 1 and the wrap sound is played.
  value = value < range.max ? value + 1 : range.min;
  save();
  if (value == range.min) play(spec.wrap_sound);
  if (spec.ok.empty() &&
      (setting() == data().pass_array || setting() == data().second_pass_array)) {
    play(spec.right_sound);
  }
}

}  // namespace mirabont
