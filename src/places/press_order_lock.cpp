/*
 * Keeps the pressed buttons in entry_ by number, which also decides the lamps.
 */
#include "places/press_order_lock.h"

#include "platform/instance_name.h"

namespace mirabont {

ViewRule PressOrderLock::withDisplay(const ViewRule& look) const {
  return look.with(spec.lamps, ViewRule([this](Clip& lamp, const PlayState&) {
                     lamp.setAlpha(lit(nameNumber(lamp.name())) ? 1 : 0);
                   }));
}

void PressOrderLock::tap(std::string_view target) {
  if (target == spec.ok) return checkEntry(spec.opened);
  const int button = *matchName(spec.buttons, target);
  // Tested before full(), so pressing a lit button again never rejects a full entry.
  if (lit(button)) return;
  if (full()) return reject();
  entry_.push_back(button);
  if (spec.ok.empty() && full()) checkEntry(spec.opened);
}

}  // namespace mirabont
