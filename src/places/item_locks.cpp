/*
 * Turns the selected item into a number in a lock's setting. SlotLock only notes the number and
 * spends the items on a right answer, while HolderLock spends an item as it is placed and gives it
 * back on a later tap. In a holder's setting, 0 means that nothing is placed.
 */
#include "places/item_locks.h"

#include "platform/instance_name.h"

namespace mirabont {
namespace {

/// The number of the first entry that passes the test, counted from 1; 0 if none does.
int numberOf(const auto& list, const auto& test) {
  const auto found = std::ranges::find_if(list, test);
  return found == list.end() ? 0 : static_cast<int>(found - list.begin()) + 1;
}

int selectedNumber(const std::vector<std::string>& items, const PlayState& state) {
  return numberOf(items, [&](const std::string& item) { return state.checkerUsingItem(item); });
}

}  // namespace

void SlotLock::tap(std::string_view target) {
  PlayBody& body = scene_.body();
  if (target == spec.ok) {
    // Handed to checkSetting(), so it runs after the flag is set and before the save.
    const Action spendAll = [&] {
      for (const auto& item : spec.items) body.itemStateSet(item, kUsed);
      body.itemUsedSet();
    };
    return checkSetting(spendAll + spec.opened);
  }
  const int item = selectedNumber(spec.items, body.state());
  if (item == 0) return;
  // The item stays in hand, so the same number can go into several slots.
  position(*matchName(spec.slots, target)) = item;
  play("se_open02");
  save();
}

int HolderLock::itemOn(int holder) const {
  if (spec.index == Index::ByHolder) return position(holder);
  // The setting lists holders here, so it is searched: with {0, 8, 0}, holder 8 has item 2 and
  // holder 3 gives 0.
  return numberOf(setting(), [holder](int place) { return place == holder; });
}

void HolderLock::confirm() {
  // Only a right answer to a lock solved by a run skips checkSetting(), and with it the flag and
  // the save. A wrong one takes the usual way.
  if (!spec.solved_by_run || setting() != data().pass_array) return checkSetting(spec.opened);
  if (spec.opened) spec.opened();
  play("se_unlock01");
}

void HolderLock::tap(std::string_view target) {
  if (target == spec.ok) return confirm();

  PlayBody& body = scene_.body();
  const bool by_holder = spec.index == Index::ByHolder;
  const int holder = *matchName(spec.holders, target);
  // An occupied holder gives its item back, whatever is selected, so an item never replaces
  // another.
  if (const int item = itemOn(holder)) {
    position(by_holder ? holder : item) = 0;
    return body.itemGetSet(numbered(scene_, spec.items, item, "item of the holders"));
  }
  const int item = selectedNumber(spec.items, body.state());
  if (item == 0) return;
  // Item 2 on holder 8 is stored as 8 in entry 2 by item, or as 2 in entry 8 by holder.
  position(by_holder ? holder : item) = by_holder ? item : holder;
  body.itemStateSet(numbered(scene_, spec.items, item, "item of the holders"), kUsed);
  body.itemUsedSet();
  // succeed() plays its own sound and saves, hence the return.
  if (spec.ok.empty() && setting() == data().pass_array) return succeed(spec.opened);
  play("se_open02");
  save();
}

}  // namespace mirabont
