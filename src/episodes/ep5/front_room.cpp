// Room 1: the courtyard, the kitchen, the counter and the washroom.

#include "episodes/ep5/places.h"
#include "places/fixtures.h"
#include "places/keypad_lock.h"
#include "places/room.h"
#include "places/wheel_lock.h"

namespace mirabont::ep5 {
namespace {

// The cup and the spoon may go on the tray in either order.
const Condition checkerAnmitsuSetComplete = used("anmitsu_cup") && used("spoon");

const ViewRule viewCourtDoorCheck = staged({{used("scissors"), "unlock"}});
// Goes through three looks: closed until the screwdriver is used, "input" while the number is
// unsolved, then "unlock". The last also meets the middle condition, so it is listed first.
const ViewRule viewInputDeviceCheck =
    staged({{used("screwdriver") && solved("number"), "unlock"}, {used("screwdriver"), "input"}});
// Ordered from most to least complete, because a finished tray also meets both single-item tests.
// With only the spoon placed the first three cases fail and "spoon" is drawn; adding the cup turns
// it into "anmitsu_set", and taking the set into "empty".
const ViewRule viewTrayCheck = staged({{checkerAnmitsuSetComplete && got("anmitsu_set"), "empty"},
                                       {checkerAnmitsuSetComplete, "anmitsu_set"},
                                       {used("anmitsu_cup"), "anmitsu_cup"},
                                       {used("spoon"), "spoon"}});
const ViewRule viewCardSlotCheck = staged({{used("card_key"), "unlock"}});
const ViewRule viewBlockDeviceCheck =
    staged({{solved("block") && got("card_key"), "empty"}, {solved("block"), "card_key"}});
// Solving the mark lock only unlocks the pot. Moving it is a second step, remembered in
// pot_move_flag because no item or lock records it.
const ViewRule viewPotCheck =
    staged({{solved("mark") && flagged("pot_move_flag"), "move"}, {solved("mark"), "unlock"}});

// Gathers what the room's four places show from afar. The rules it uses must be defined above it,
// since objects at namespace scope in one source file are initialised in order.
const RoomData kRoom{
    .place_array = {"p02_court", "p03_kitchen", "p04_counter", "p05_toilet"},
    .objects = ViewRule()
                   .with("court_mc", viewCourtDoorCheck)
                   .with("panel_mc", viewInputDeviceCheck)
                   .with("scissors_mc", viewItemVisibleCheck("scissors"))
                   .with("tray_mc", viewTrayCheck)
                   .with("slot_mc", viewCardSlotCheck)
                   .with("block_mc", viewBlockDeviceCheck)
                   .with("block_#_mc", wheelFace("block"))
                   .with("pot_mc", viewPotCheck)
                   .with("key_head_mc", viewItemVisibleCheck("key_head")),
};

class CourtScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewCourtDoorCheck});
    onTap("door_open_btn", reveal("open", "se_door01"));
    // The knob and the main view share one rule, so cutting the rope here also shows the door
    // unlocked from outside.
    view("knob", {.draw = viewCourtDoorCheck});
    onTap("knob_rope_btn", use("scissors", "se_object01"));
    view("court", {.back_shows = "open"});
  }
};

class KitchenScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewInputDeviceCheck});
    onTap("kitchen_door_open_btn", reveal("open", "se_door01"));

    view("panel", {.draw = viewInputDeviceCheck});
    onTap("input_screw_btn", use("screwdriver", "se_object01", sound("se_lock01")));
    // By the time this lock opens the paper is no longer needed and is given up; then the main
    // view is drawn with the panel at "unlock".
    lock<KeypadLock>(
        {.name = "number", .view = "panel", .opened = giveUp(*this, "paper") + go(kMain)});

    view("kitchen", {.back_shows = "open"});
    view("shelf", {.back = "kitchen"});
    onTap("scissors_btn", take("scissors"));

    view("tray", {.back = "kitchen", .draw = viewTrayCheck});
    // Names each ingredient with its sound. The result is drawn by viewTrayCheck from which of the
    // two items are used.
    onTap("tray_make_btn",
          trayMakeCheck(*this, {{"anmitsu_cup", "se_open02"}, {"spoon", "se_open02"}}));
    onTap("anmitsu_set_btn", take("anmitsu_set"));

    // The fridge and its card slot draw with the same rule, so using card_key in the slot view
    // unlocks the fridge in the view behind it.
    view("fridge", {.back = "kitchen", .draw = viewCardSlotCheck});
    // Opening chooses the inside at the time of the tap: the box until it is got, then "empty".
    onTap("fridge_open_btn",
          reveal(staged({{got("anmitsu_box"), "empty"}}, "anmitsu_box"), "se_fridge_open"));
    onTap("fridge_close_btn", restore("se_fridge_close"));
    onTap("anmitsu_box_btn", take("anmitsu_box"));
    view("slot", {.back = "fridge", .draw = viewCardSlotCheck});
    onTap("slot_card_btn", use("card_key", "se_unlock01"));

    view("block", {.back = "kitchen", .draw = viewBlockDeviceCheck});
    // No opened action is needed: viewBlockDeviceCheck turns to "card_key" when the lock is
    // solved, and to "empty" once the card is taken. That card then opens the fridge.
    lock<WheelLock>({.name = "block", .view = "block", .right_sound = "se_object01"});
    onTap("card_key_btn", take("card_key"));
  }
};

class CounterScene : public Scene {
  void declare() override {
    pictures({"menu"});
    // The menu holds the paper until it is taken; the number lock in the kitchen later uses the
    // paper up.
    onTap("menu_open_btn", reveal(staged({{got("paper"), "empty"}}, "paper"), "se_open02"));
    onTap("menu_close_btn", restore("se_book01"));
    onTap("paper_btn", take("paper"));
  }
};

class WashroomScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewPotCheck});
    onTap("pot_move_btn", raise("pot_move_flag", "se_wheel01"));
    onTap("toilet_door_open_btn", reveal("open", "se_door01"));
    view("input", {});
    // Solving goes back to the main view, where the pot is now drawn unlocked and can be moved.
    lock<WheelLock>(
        {.name = "mark", .view = "input", .right_sound = "se_object01", .opened = go(kMain)});

    view("toilet", {.back_shows = "open", .draw = stalls_.look()});
    // The doors are shut before the view is entered, so each visit from this button starts with
    // both closed, whatever was open last time. The other order would enter the view with the old
    // door state.
    onTap("toilet_btn", [this] { stalls_.shutBoth(); } + go("toilet"));
    // The number on the tapped button, read at that moment, tells stalls_ which door to open.
    onTap("toilet_door_open_#_btn", [this] { stalls_.open(tappedNumber()); } + sound("se_door01"));
    pictures({"stall_L", "stall_R"}, "toilet");
    pictures({"shelf_L", "window_L"}, "stall_L");
    pictures({"shelf_R", "window_R"}, "stall_R");
    onTap("key_head_btn", take("key_head"));
  }

  // Shared by the view's draw rule and the two door actions, which reach it through this. It
  // belongs to the scene and is no item, lock or flag of the episode's tables.
  StallDoors stalls_;
};

}  // namespace

void registerFrontRoom(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋01本体_1168", std::cref(kRoom));
  registry.add<CourtScene>("Scene_中庭_1181");
  registry.add<KitchenScene>("Scene_台所_1188");
  registry.add<CounterScene>("Scene_カウンター_1223");
  registry.add<WashroomScene>("Scene_化粧室_1226");
}

}  // namespace mirabont::ep5
