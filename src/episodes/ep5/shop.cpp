// Room 4: the chocolate chest, and the passage with the shop and the way out.

#include "episodes/ep5/places.h"
#include "places/counter_lock.h"
#include "places/exit_door.h"
#include "places/item_locks.h"
#include "places/room.h"
#include "places/sequence_lock.h"

namespace mirabont::ep5 {
namespace {

// Read from the latest stage back to the earliest: "wait" once the spoon is got, "keyitem" once
// the anmitsu set is handed over, "empty" when key item 3 is taken as well. Each later stage must
// stay above the ones it also satisfies.
const ViewRule viewFrogCheck = staged({{used("anmitsu_set") && keyitem(3), "empty"},
                                       {used("anmitsu_set"), "keyitem"},
                                       {got("spoon"), "wait"}});
const ViewRule viewChestCheck = staged({{solved("choco"), "unlock"}});
const ViewRule viewHallDoorCloseCheck = staged({{solved("arrow"), "unlock"}});
// The solved device offers choco3, the last of the chest's three chocolates, and is "empty" after
// that.
const ViewRule viewBallDeviceCheck =
    staged({{solved("ball") && got("choco3"), "empty"}, {solved("ball"), "choco"}});

/// The chocolates where they stand on the chest's holders.
const ViewRule viewDeviceChocolateCheck = ViewRule().with("choco_#_mc", placedPiece("choco"));

// Combines the chest's chocolates and lamp with what is seen through the door, so a change made in
// either scene shows in the room too.
const RoomData kRoom{
    .place_array = {"p02_device", "p03_door"},
    .objects = ViewRule()
                   .with("chocolate_mc", viewDeviceChocolateCheck)
                   .with("choco_lamp_mc", viewChestCheck)
                   .with("arrow_lamp_mc", viewHallDoorCloseCheck)
                   // A door's key stays in its lock once it has unlocked it.
                   .with("shop_key_mc", shownWhile(used("key_shop")))
                   .with("escape_key_mc", shownWhile(used("escape_key")))
                   .with("key_body_mc", viewItemVisibleCheck("key_body"))
                   .with("choco2_mc", viewItemVisibleCheck("choco2"))
                   .with("frog_mc", viewFrogCheck)
                   .with("ball_mc", viewBallDeviceCheck)
                   .with("ball_#_mc", wheelFace("ball")),
};

class ChestScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewChestCheck});
    // Each drawer opens on its contents until they are taken, then on its own empty picture: op1
    // after the screwdriver, op2 after key item 2.
    onTap("device_open1_btn",
          reveal(staged({{got("screwdriver"), "op1"}}, "screwdriver"), "se_drawer01"));
    onTap("device_open2_btn", reveal(staged({{keyitem(2), "op2"}}, "keyitem"), "se_drawer01"));
    onTap("device_close#_btn", restore("se_drawer01"));
    onTap("screwdriver_btn", take("screwdriver"));

    view("input", {});
    // The items come from different places: choco1 from a table in the guest rooms, choco2 from
    // the box in the shop, choco3 from the ball device. Solving returns to the chest, which then
    // draws as unlocked.
    lock<HolderLock>({.name = "choco",
                      .view = "input",
                      .items = {"choco1", "choco2", "choco3"},
                      .opened = go(kMain)});
  }
};

class PassageScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewHallDoorCloseCheck});
    onTap("hall_door_open_btn", reveal("open", "se_door01"));
    view("arrow", {});
    // Solving leads back to the main view, where viewHallDoorCloseCheck shows the hall door
    // unlocked.
    lock<SequenceLock>({.name = "arrow", .view = "arrow", .opened = go(kMain)});

    view("passage", {.back_shows = "open"});
    pictures({"front_door", "shop_door"}, "passage");
    onTap("front_door_open_btn", frontDoorOpenCheck(*this));
    // The reveal is handed to unlockWith, so the door's opening depends on key_shop. The room
    // picture then keeps the key visible through used("key_shop").
    onTap("shop_door_open_btn", unlockWith("key_shop", reveal("open", "se_door01")));
    view("floor", {.back = "shop_door"});
    onTap("key_body_btn", take("key_body"));
    declareShop();
  }

  // Everything here lies behind shop_door, and leaving the shop shows that door open. Cases, shelf
  // and tags form a tree of views; the frog hangs under the shelf and the ball device under the
  // shop itself.
  void declareShop() {
    view("shop", {.back = "shop_door", .back_shows = "open"});
    pictures({"case_L", "case_R", "shelf"}, "shop");
    pictures({"tag1", "tag2", "tag3", "tag4"}, "case_L");
    pictures({"chocolate", "box"}, "case_R");
    pictures({"package_L", "package_C", "package_R"}, "shelf");
    onTap("box_open_btn", reveal(staged({{got("choco2"), "empty"}}, "choco")));
    onTap("box_close_btn", restore());
    onTap("choco2_btn", take("choco2"));

    view("frog", {.back = "shelf", .draw = viewFrogCheck});
    onTap("spoon_btn", take("spoon"));
    // Both frog buttons use the same item, so the set can be handed over through either; the
    // second one is also given a se_lock01 action.
    onTap("frog_anmitsu_btn", use("anmitsu_set", "se_unlock01"));
    onTap("frog_anmitsu_sub_btn", use("anmitsu_set", "se_unlock01", sound("se_lock01")));

    view("ball", {.back = "shop", .draw = viewBallDeviceCheck});
    // Without an opened action the player stays in this view, where viewBallDeviceCheck brings up
    // choco3 for the button below.
    lock<CounterLock>({.name = "ball", .view = "ball"});
    onTap("choco3_btn", take("choco3"));
  }
};

}  // namespace

void registerShop(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋04本体_1266", std::cref(kRoom));
  registry.add<ChestScene>("Scene_チョコ装置_1270");
  registry.add<PassageScene>("Scene_ドア_1281");
}

}  // namespace mirabont::ep5
