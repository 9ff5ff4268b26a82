/*
 * Draws the item slots from the play state and turns presses into selections. After a change of
 * item or selection menuViewSet() must run, which goes over all the slots again. Slots count from
 * 1, and use_item_num holds the selected one.
 */
#include "engine/inventory_bar.h"

#include <fmt/core.h>

#include "engine/item_close_up.h"
#include "engine/play_body.h"

namespace mirabont {

Clip& InventoryBar::slotClip(int slot) const { return child(fmt::format("m{}_btn", slot)); }

PlayState& InventoryBar::state() const { return ancestor<PlayBody>().state(); }

void InventoryBar::start() {
  for (int slot = 1; slot <= slotCount(); ++slot) {
    slotClip(slot).onPress([this, slot](Clip&) {
      // Asked at press time, because the slot's item and its state change during play.
      if (state().itemState(state().menuItem(slot)) == kHeld) menuBtnPressCheck(slot);
    });
  }
  menuViewSet();
}

void InventoryBar::menuViewSet() {
  for (int slot = 1; slot <= slotCount(); ++slot) {
    const std::string& item = state().menuItem(slot);
    Clip& clip = slotClip(slot);
    clip.setVisible(state().checkerGetItem(item));
    if (!clip.visible()) continue;
    clip.show(state().checkerUsedItem(item) ? "used" : heldFrame(slot));
    clip.child("item_mc").show(item);
  }
}

void CloseUpInventoryBar::menuBtnPressCheck(int slot) {
  if (state().use_item_num != slot) {
    state().use_item_num = slot;
    // The first press only selects; another press on the same slot gets past this to the close-up.
    return menuViewSet();
  }
  auto& body = ancestor<PlayBody>();
  auto& close_up = body.child<ItemCloseUp>("item_mc");
  // Already on show, so neither the picture nor the sound starts again.
  if (close_up.view_item_name() == state().menuItem(slot)) return;
  close_up.itemViewSet(state().menuItem(slot));
  body.soundPlaySet("se_item_view");
}

FrameRef CloseUpInventoryBar::heldFrame(int slot) const {
  return state().use_item_num == slot ? FrameRef("select") : FrameRef(1);
}

}  // namespace mirabont
