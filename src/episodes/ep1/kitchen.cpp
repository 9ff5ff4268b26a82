// Room 4: the kitchen, and the staff room behind it.

#include "engine/item_close_up.h"
#include "episodes/ep1/places.h"
#include "places/fixtures.h"
#include "places/keypad_lock.h"
#include "places/room.h"
#include "places/wheel_lock.h"
#include "platform/instance_name.h"

namespace mirabont::ep1 {
namespace {

// Later states of the filled kettle.
constexpr int kOnStove = 2;
// Set only when the boiling run calls stoveBoilFinishCheck. It lies above kUsed, so the kettle
// still counts as used.
constexpr int kBoiled = 3;

const Condition checkerTeaSetComplete = used("tea_pot") && used("scone") && used("cream");

// The parts here belong to the tray alone. The room also has a rule for cream_mc and scone_mc that
// hides them once got, but inside tray_mc these inner rules hold, and show them once used.
const ViewRule viewTrayCheck =
    staged({{checkerTeaSetComplete && got("tea_set"), "empty"}, {checkerTeaSetComplete, "tea_set"}})
        .with("tea_mc", shownWhile(used("tea_pot")))
        .with("scone_mc", shownWhile(used("scone")))
        .with("cream_mc", shownWhile(used("cream")));
// Exact states are compared because a used kettle may be either cold or boiled. State 2 shows the
// water kettle, state 3 the hot one, and state 3 with kettle_hot got shows the stove empty.
const ViewRule viewStoveCheck =
    staged({{stateIs("kettle_water", kBoiled) && got("kettle_hot"), "empty"},
            {stateIs("kettle_water", kBoiled), "kettle_hot"},
            {stateIs("kettle_water", kOnStove), "water"}});
const ViewRule viewCounterCheck =
    staged({{used("kettle_hot") && got("tea_pot"), "empty"}, {used("kettle_hot"), "tea_pot"}});
const ViewRule viewFlagDeviceCheck =
    staged({{solved("flag") && got("scissors"), "empty"}, {solved("flag"), "scissors"}});
const ViewRule viewReaderCheck = staged({{used("card_key"), "unlock"}});
const ViewRule viewHeightDeviceCheck =
    staged({{solved("height") && keyitem(2), "empty"}, {solved("height"), "keyitem"}});

// The room takes the same rules as the close views of the scene, so a device looks alike from afar
// and from near.
const RoomData kRoom{
    .place_array = {"p02_door"},
    .objects = ViewRule()
                   .with("tray_mc", viewTrayCheck)
                   .with("stove_mc", viewStoveCheck)
                   .with("counter_mc", viewCounterCheck)
                   .with("flag_mc", viewFlagDeviceCheck)
                   .with("flag_#_mc", wheelFace("flag"))
                   .with("reader_mc", viewReaderCheck)
                   .with("height_mc", viewHeightDeviceCheck)
                   .with("height_#_mc", wheelFace("height"))
                   .with("cream_mc", viewItemVisibleCheck("cream"))
                   .with("scone_mc", viewItemVisibleCheck("scone"))
                   .with("kettle_mc", viewItemVisibleCheck("kettle_empty")),
};

class KitchenScene : public Scene {
  // The door and its key are declared here, and the views behind it by the four methods below,
  // which name one another's views as the place to go back to.
  void declare() override {
    onTap("kitchen_door_open_btn", unlockWith("key_kitchen", reveal("open", "se_door01")));
    view("kitchen", {.back_shows = "open"});
    pictures({"left", "right"}, "kitchen");
    declareLeftWall();
    declareTeaMaking();
    declareKitchenLocks();
    declareStaffRoom();
  }

  void declareLeftWall() {
    view("tray", {.back = "left", .draw = viewTrayCheck});
    // These are the items that checkerTeaSetComplete waits for, so the two lists must change
    // together.
    onTap("tray_make_btn",
          trayMakeCheck(
              *this, {{"tea_pot", "se_drink01"}, {"scone", "se_open02"}, {"cream", "se_open02"}}));
    onTap("tea_set_btn", take("tea_set"));

    view("cupboard", {.back = "left"});
    onTap("cupboard_open_btn", reveal("open", "se_open01"));
    onTap("cupboard_close#_btn", restore("se_open01"));
    // The frame label is cut from the name of the tapped button, so buttons and frames must be
    // named to match. The action can be built only at the tap, and is run at once by the last pair
    // of brackets.
    onTap("cupboard_cup#_btn", [this] { reveal(std::string(namePiece(tappedName(), 2)))(); });
    onTap("cupboard_back_btn", reveal("open"));
  }

  void declareTeaMaking() {
    view("sink", {.back = "right"});
    view("sandwich", {.back = "sink"});
    onTap("sink_tap_btn", reveal("water", "se_water02"));
    // Filling and restoring both depend on the empty kettle being selected, so a tap without it
    // leaves the water running.
    onTap("sink_water_btn",
          when(selected("kettle_empty"), [this] { sinkWaterCheck(); } + restore()));

    view("stove", {.back = "right", .draw = viewStoveCheck});
    onTap("stove_kettle_btn", use("kettle_water", "se_object01"));
    // The tap only starts the run and the fire sound. The kettle becomes hot in the callback,
    // which also stops that sound.
    onTap("stove_switch_btn",
          run({"boil", {{96, [this] { stoveBoilFinishCheck(); }}}}) + sound("se_fire02"));
    onTap("kettle_hot_btn", take("kettle_hot"));

    view("counter", {.back = "right", .draw = viewCounterCheck});
    onTap("pot_open_btn", reveal("open"));
    // Spending the hot kettle is what makes viewCounterCheck offer the tea pot.
    onTap("pot_pour_btn",
          when(selected("kettle_hot"), spend("kettle_hot", "se_drink01") + reveal("pour")));
    onTap("tea_pot#_btn", take("tea_pot") + restore());
  }

  // The empty kettle is marked used before the filled one is got, because itemGetSet saves the
  // game and the record must hold both changes. It also opens the close-up on the filled kettle,
  // so the click on kettle_open_btn has to come after it.
  void sinkWaterCheck() {
    body().itemStateSet("kettle_empty", kUsed);
    body().itemUsedSet();
    body().itemGetSet("kettle_water");
    body().child<ItemCloseUp>("item_mc").itemClickCheck("kettle_open_btn");
  }

  // The new state is set before refreshDataCheck, so that the saved game has the kettle boiled.
  // From then on viewStoveCheck shows kettle_hot, which can be taken as an item of its own.
  void stoveBoilFinishCheck() {
    body().itemStateSet("kettle_water", kBoiled);
    body().wrapper().sounds().soundStopSet("se_fire02");
    body().soundPlaySet("se_stove_off");
    body().refreshDataCheck();
  }

  void declareKitchenLocks() {
    view("device_flag", {.back = "right", .draw = viewFlagDeviceCheck});
    // Solving it changes the view from the wheels to the scissors, through viewFlagDeviceCheck.
    lock<WheelLock>({.name = "flag", .view = "device_flag"});
    onTap("scissors_btn", take("scissors"));

    view("fridge", {.back = "right", .draw = staged({{solved("word"), "unlock"}})});
    onTap("fridge_open_btn", reveal("open", "se_fridge_open"));
    onTap("fridge_close_btn", restore("se_fridge_close"));
    onTap("cream_btn", take("cream"));

    view("input", {.back = "fridge"});
    // The keypad has a view of its own behind the fridge. Once the word is right the player is
    // brought back to the fridge, whose rule then finds the lock solved and shows it unlocked.
    lock<KeypadLock>({.name = "word",
                      .view = "input",
                      .keys = "word_?_btn",
                      .places = "w_#_mc",
                      .clear = {},
                      .ok = "word_ok_btn",
                      .key_sound = {},
                      .clear_sound = "se_button01",
                      .right_sound = "se_unlock01",
                      .opened = go("fridge")});
  }

  void declareStaffRoom() {
    view("staff_door", {.back = "kitchen", .draw = viewReaderCheck});
    onTap("staff_door_open_btn", reveal("open", "se_door01"));
    // The reader shares its rule with the staff door, so using the card here also shows the door
    // unlocked.
    view("reader", {.back = "staff_door", .draw = viewReaderCheck});
    onTap("reader_card_btn", use("card_key", "se_unlock01"));

    view("staff_room", {.back = "staff_door", .back_shows = "open"});
    pictures({"dome", "desk"}, "staff_room");
    view("frame", {.back = "desk"});
    // Which frame lies under the dome depends on the state: without the test, a scone already
    // taken would be seen again.
    onTap("dome_open_btn", reveal(staged({{got("scone"), "empty"}}, "scone")));
    onTap("dome_close_btn", restore());
    onTap("scone_btn", take("scone"));
    onTap("kettle_btn", take("kettle_empty"));

    view("device_height", {.back = "staff_room", .draw = viewHeightDeviceCheck});
    // The wheels run from 1 to HEIGHT_MAX, and wheelFace shows value 1 at frame 1.
    lock<WheelLock>({.name = "height", .view = "device_height", .wrap_sound = "se_button01"});
  }
};

}  // namespace

void registerKitchen(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋04本体_178", std::cref(kRoom));
  registry.add<KitchenScene>("Scene_ドア_182");
  registry.add<RunClip>("ドア07_コンロ_214");
}

}  // namespace mirabont::ep1
