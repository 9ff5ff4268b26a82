/*
 * Moves the count of the tapped column up or down by one and saves it, or compares all counts with
 * the answer on OK.
 */
#include "places/counter_lock.h"

#include "platform/instance_name.h"

namespace mirabont {

void CounterLock::tap(std::string_view target) {
  if (target == spec.ok) return checkSetting(spec.opened);

  const bool in = matchName(spec.in, target).has_value();
  int& count = position(nameNumber(target));
  // A column at its limit only makes a sound; nothing changes and nothing is saved.
  if (count == (in ? data().setting->max : data().setting->min)) return play("se_button01");
  count += in ? 1 : -1;
  play(in ? spec.in_sound : spec.out_sound);
  save();
}

}  // namespace mirabont
