/*
 * Shows one item large and runs the action that belongs to the tapped part. A tap goes through
 * itemClickCheck() to perform(), which changes items through PlayBody so that the inventory bar
 * follows. Targets without an action do nothing.
 */
#include "engine/item_close_up.h"

#include "engine/play_body.h"

namespace mirabont {

void ItemCloseUp::itemViewSet(const std::string& item) {
  view_item_name_ = item;
  setVisible(true);
  show(item);
  child("close_btn").onTap([this](Clip&) { closeBtnClick(); });
  child("parts_mc").onTap([this](Clip& target) { itemClickCheck(target.name()); });
  ancestor<EpisodeWrapper>().viewLanguageCheck(*this);
}

void ItemCloseUp::hide() {
  view_item_name_.clear();
  setVisible(false);
  show("none");
}

void ItemCloseUp::closeBtnClick() {
  auto& body = ancestor<PlayBody>();
  // Closing the close-up also ends the selection.
  body.itemUsedSet();
  hide();
  body.soundPlaySet("se_btn_cancel");
}

void ItemCloseUp::itemClickCheck(std::string_view target) {
  const auto action = std::ranges::find(actions_, target, &ItemAction::target);
  if (action != actions_.end()) perform(*action);
}

void ItemCloseUp::perform(const ItemAction& action) {
  auto& body = ancestor<PlayBody>();
  auto spent = action.spends;
  if (!action.needs.empty()) {
    const auto in_hand = std::ranges::find_if(
        action.needs, [&](const std::string& item) { return body.state().checkerUsingItem(item); });
    // Nothing has been spent yet, so a refusal leaves the state as it was.
    if (in_hand == action.needs.end()) return body.soundPlaySet(action.refusal);
    spent.push_back(*in_hand);
  }
  for (const auto& item : spent) body.itemStateSet(item, kUsed);
  // Comes after the search above, which needs the selection to be still there.
  if (!spent.empty()) body.itemUsedSet();
  // A picked-up item ends the action here: makes, shows, parts, sound and the save below are
  // passed over.
  if (!action.gets.empty()) return body.itemGetSet(action.gets);

  if (!action.makes.empty()) body.itemStateSet(action.makes, kHeld);
  if (!action.shows.empty()) itemViewSet(action.shows);
  action.parts.apply(child("parts_mc"), body.state());
  body.soundPlaySet(action.sound);
  if (!spent.empty()) body.refreshDataCheck();
}

}  // namespace mirabont
