#include <gtest/gtest.h>

#include "engine/item_close_up.h"
#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

// The close-up's caption is drawn from the item that it shows, so the item shown must be the one
// held: the opened wine as soon as the cork is out, and not the bottle with the corkscrew in it.
TEST(Wine, TheCloseUpNamesEachFormOfTheBottleAsItIsHeld) {
  TestGame game;
  game.startNewGame(2);
  PlayState saved = game.state();
  saved.item_array["wine_close"] = kHeld;
  saved.item_array["corkscrew"] = kHeld;
  game.startSavedGame(2, saved);
  Player& player = game.player();
  const auto& close_up = *player.find<ItemCloseUp>();
  const auto step = [&](const char* target) {
    player.waitFor(target);
    player.tap(target);
    settle(player);
  };

  // The wine is in the fourth slot and the corkscrew in the third.
  for (const char* target : {"m4_btn", "m4_btn", "m3_btn", "wine_corkscrew_set_btn"}) step(target);
  EXPECT_EQ(close_up.view_item_name(), "wine_screw");

  step("wine_corkscrew_open_btn");
  EXPECT_EQ(close_up.view_item_name(), "wine_open");
  EXPECT_EQ(game.state().item_array.at("wine_open"), kHeld);
  EXPECT_EQ(close_up.child("parts_mc").label(), "open") << "the cork is still on the corkscrew";

  step("wine_open_get_btn");
  EXPECT_EQ(close_up.view_item_name(), "wine_open");
  EXPECT_EQ(close_up.child("parts_mc").frame(), 1);
}

}  // namespace
}  // namespace mirabont
