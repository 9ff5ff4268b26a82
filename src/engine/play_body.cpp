/*
 * Changes items and the selection in the play state, and redraws the inventory bar after each
 * change.
 */
#include "engine/play_body.h"

#include "engine/inventory_bar.h"

namespace mirabont {

void PlayBody::soundPlaySet(std::string_view id) const {
  if (!id.empty()) wrapper().soundPlaySet(std::string(id));
}

void PlayBody::itemStateSet(const std::string& item, int state) {
  // Checked first, because operator[] would quietly add an unknown name.
  if (!state_.item_array.contains(item)) breach("the episode has no item " + item);
  state_.item_array[item] = state;
  child<InventoryBar>("menu_mc").menuViewSet();
}

void PlayBody::itemUsedSet() {
  state_.use_item_num = 0;
  child<InventoryBar>("menu_mc").menuViewSet();
}

}  // namespace mirabont
