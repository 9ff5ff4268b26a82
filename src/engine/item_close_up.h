#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/view_rule.h"

namespace mirabont {

/// What a tap on one part of an item does in the close-up. Its steps run in this order.
struct ItemAction {
  std::string target;
  std::vector<std::string> needs;   ///< One of these must be selected, and is spent.
  std::string refusal;              ///< The sound when none of them is.
  std::vector<std::string> spends;  ///< Spent as well.
  std::string makes;                ///< A new form, which the player now holds.
  std::string gets;                 ///< An item picked up in the usual way.
  std::string shows;                ///< The item to show next.
  ViewRule parts;                   ///< The frame of the item's movable parts.
  std::string sound;
};

using ItemActions = std::vector<ItemAction>;

/// Shows one item large, to be opened, turned over or combined with the selected item.
class ItemCloseUp : public Clip {
 public:
  /// The actions must outlive the clip.
  explicit ItemCloseUp(const ItemActions& actions) : actions_(actions) {}

  /// The item on show; empty while closed.
  const std::string& view_item_name() const { return view_item_name_; }
  const ItemActions& actions() const { return actions_; }

  void itemViewSet(const std::string& item);
  /// Runs the action of a target, as a tap on it does.
  void itemClickCheck(std::string_view target);

 private:
  void start() override { hide(); }
  void hide();
  void closeBtnClick();
  void perform(const ItemAction& action);

  const ItemActions& actions_;
  std::string view_item_name_;
};

}  // namespace mirabont
