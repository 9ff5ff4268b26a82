/*
 * Carries out what follows a pick-up, a press on the inventory or the last key item. The play
 * state is the common ground: VisitPlayBody writes finds into it, and the two bars keep the
 * selection in it or draw themselves from it.
 */
#include "episodes/ep6/play_screen.h"

#include <fmt/core.h>

#include <utility>

namespace mirabont::ep6 {

void VisitPlayBody::itemGetSet(const std::string& item) {
  itemStateSet(item, kHeld);
  soundPlaySet("se_item_get");
}

void VisitPlayBody::keyitemGetCheck(int k) {
  PickUpEffect::playOn(*this, "KeyitemGetGaldrien", pointerPosition());
  // The entry is set before the bar is redrawn, since keyitemViewSet() reads it back from the
  // state.
  numbered(*this, state().keyitem_array, k, "key item") = 1;
  child<IngredientBar>("keyitem_mc").keyitemViewSet();
  soundPlaySet("se_keyitem_get");
}

void VisitPlayBody::goEndingCheck() {
  child("menu_mc").setVisible(false);
  child("stage_mc").show("ending");
}

void ToggleInventoryBar::menuBtnPressCheck(int slot) {
  // The selection is cleared first, so a second press on the same slot can simply return. With
  // slot 2 selected, a press on 2 leaves 0, and a press on 3 deselects 2 and then selects 3.
  const int before = std::exchange(state().use_item_num, 0);
  if (before != 0) slotClip(before).child("back_mc").playFrom("deselect");
  if (before == slot) return;
  state().use_item_num = slot;
  slotClip(slot).child("back_mc").playFrom("select");
}

void IngredientBar::keyitemViewSet() {
  constexpr const char* keyitem_name[ITEM_MAX] = {"candle", "strawberry", "cream", "sponge",
                                                  "choco"};
  const PlayState& state = ancestor<PlayBody>().state();
  for (int k = 1; k <= ITEM_MAX; ++k) {
    Clip& icon = child(fmt::format("k{}_mc", k));
    // Frame 1 stands for a key item not yet found; number 3, once found, shows frame 4.
    icon.show(state.checkerGetKeyitem(k) ? k + 1 : 1);
    icon.child("image_mc").show(keyitem_name[k - 1]);
  }
  // start() comes through here too, so a bar that starts with all key items found plays this run
  // as well.
  if (state.checkerAllKeyitemGet()) playFrom("making");
}

void IngredientBar::escapeKeyGetBtnClick() {
  ancestor<PlayBody>().itemGetSet(kEscapeKey);
  putAway();
}

}  // namespace mirabont::ep6
