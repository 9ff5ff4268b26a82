#pragma once

#include "engine/inventory_bar.h"
#include "engine/key_item_bar.h"
#include "engine/play_body.h"

/// The simpler play screen of an episode that is played in one sitting.
namespace mirabont::ep6 {

/// It saves nothing, has no item close-up, and files a key item the moment it is found.
class VisitPlayBody : public PlayBody {
 public:
  using PlayBody::PlayBody;

  void itemGetSet(const std::string& item) override;
  void keyitemGetCheck(int k) override;
  void goEndingCheck() override;
};

/// A press selects a slot, and a second press deselects it.
class ToggleInventoryBar : public InventoryBar {
  void menuBtnPressCheck(int slot) override;
  FrameRef heldFrame(int /*slot*/) const override { return 1; }
};

/// The five things that the cake is made of.
class IngredientBar : public KeyItemBar {
 public:
  IngredientBar() : KeyItemBar({.first_sound = 35, .second_sound = 79, .finish = 92}) {}

  void keyitemViewSet();

 private:
  void start() override {
    KeyItemBar::start();
    keyitemViewSet();
  }
  void escapeKeyGetBtnClick() override;
};

}  // namespace mirabont::ep6
