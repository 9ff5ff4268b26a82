// Room 3: the button device, the wine cellar, and the hall with its toilet, its cloakroom and the
// way out.

#include "episodes/ep2/places.h"
#include "places/exit_door.h"
#include "places/fixtures.h"
#include "places/press_order_lock.h"
#include "places/room.h"
#include "places/sequence_lock.h"
#include "places/wheel_lock.h"

namespace mirabont::ep2 {
namespace {

/// The state of the music box's screw once it has been wound.
constexpr int kWound = 3;

// The lock alone brings out the screwdriver; the emptied device is tested first because its
// condition includes that of the next phase.
const ViewRule viewButtonDeviceCheck =
    staged({{solved("button") && got("screwdriver"), "empty"}, {solved("button"), "screwdriver"}});
// An item and a lock are both called dial: used() asks whether the item has been fitted, and
// solved() whether the code has been set.
const ViewRule viewWineCellarCheck =
    staged({{used("dial") && solved("dial"), "unlock"}, {used("dial"), "input"}});
// The screw goes from held to fitted at 2 and wound at 3. State 2 shows the screw, 3 the coin, and
// 3 with coin4 got an empty box. The states are compared exactly, because used() would hold for
// both 2 and 3.
const ViewRule viewOrgelCheck = staged({{stateIs("orgel_screw", kWound) && got("coin4"), "empty"},
                                        {stateIs("orgel_screw", kWound), "coin"},
                                        {stateIs("orgel_screw", kUsed), "screw"}});
// The handle has to be fitted before the input appears, and the door is unlocked only when the
// arrows are solved too.
const ViewRule viewCorridorDoorCheck =
    staged({{used("handle") && solved("arrow"), "unlock"}, {used("handle"), "input"}});
const ViewRule viewCaseCoinCheck = viewItemVisibleCheck("coin3");
const ViewRule viewClosetCheck = staged({{used("screwdriver"), "unlock"}});

// The rules are shared with the close views below, so the room shows each change made there
// without any code of its own.
const RoomData kRoom{
    .place_array = {"p02_table", "p03_wine_cellar", "p04_door"},
    .objects = ViewRule()
                   .with("button_mc", viewButtonDeviceCheck)
                   .with("wine_cellar_mc", viewWineCellarCheck)
                   .with("dial_#_mc", wheelFace("dial"))
                   .with("wine_mc", viewItemVisibleCheck("wine_close"))
                   .with("corridor_door_mc", viewCorridorDoorCheck)
                   .with("orgel_mc", viewOrgelCheck)
                   .with("coin2_mc", viewItemVisibleCheck("coin2"))
                   .with("coin3_mc", viewCaseCoinCheck)
                   .with("closet_mc", viewClosetCheck),
};

class ButtonTableScene : public Scene {
  void declare() override {
    view("device", {.draw = viewButtonDeviceCheck});
    onTap("screwdriver_btn", take("screwdriver"));
    view("input", {.back = "device"});
    // Leads back to the device, where viewButtonDeviceCheck now shows the screwdriver.
    lock<PressOrderLock>({.name = "button", .view = "input", .opened = go("device")});
  }
};

class WineCellarScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewWineCellarCheck});
    onTap("wine_cellar_open_btn", reveal("open", "se_fridge_open"));
    onTap("wine_cellar_close_btn", restore("se_fridge_close"));
    onTap("wine_btn", take("wine_close"));

    // Draws by the same rule as the cellar's main view, so fitting the dial changes both.
    view("input", {.draw = viewWineCellarCheck});
    onTap("dial_set_btn", use("dial", "se_object01"));
    lock<WheelLock>({.name = "dial", .view = "input", .ok = "input_ok_btn", .opened = go(kMain)});
  }
};

// The views form a chain: the hall door leads to the corridor, and from there to the toilet and,
// through the corridor door, to the entrance with its reception. Each view names the one it goes
// back to, so renaming a view means changing those that lie behind it.
class HallScene : public Scene {
  static constexpr int cloak_illustration_pos = 2;
  static constexpr int cloak_keyitem_pos = 5;

  // Gives the frame label of an opened cloakroom locker, so 2 becomes "op2".
  static std::string openLocker(int number) { return "op" + std::to_string(number); }

  void declare() override {
    onTap("hall_door_open_btn", unlockWith("key_hall", reveal("open", "se_door01")));
    declareCorridor();
    declareToilet();
    declareEntrance();
    declareReception();
  }

  void declareCorridor() {
    view("corridor", {.back_shows = "open"});
    view("window", {.back = "corridor"});
    // The plate only has to be selected and is not spent, so the hint can be looked at again until
    // the arrow lock is solved.
    onTap("window_plate_btn", when(selected("plate"), reveal("hint", "se_open02")));
    onTap("window_back_btn", restore());

    view("corridor_door", {.back = "corridor", .draw = viewCorridorDoorCheck});
    onTap("corridor_door_open_btn", reveal("open", "se_door01"));
    view("input", {.back = "corridor_door", .draw = viewCorridorDoorCheck});
    onTap("input_handle_btn", use("handle", "se_object01"));
    // Solving the arrows gives up the plate, which has no further use once the hint at the window
    // is no longer needed.
    lock<SequenceLock>({.name = "arrow",
                        .view = "input",
                        .style = SequenceLock::Style::Hold,
                        .buttons = "arw_?_btn",
                        .opened = giveUp(*this, "plate") + go("corridor_door")});
  }

  void declareToilet() {
    view("toilet_door", {.back = "corridor"});
    onTap("toilet_door_open_btn", reveal("open", "se_door01"));
    view("toilet", {.back = "toilet_door", .back_shows = "open"});
    pictures({"wash_L", "wash_R", "stall_L", "stall_R"}, "toilet");
    onTap("coin2_btn", take("coin2"));

    onTap("stall_door_open_btn", reveal("open", "se_door01"));
    // The pictures in the stalls hang behind their doors, so going back shows the door open and
    // not shut again.
    view("frame_L", {.back = "stall_L", .back_shows = "open"});
    view("frame_R", {.back = "stall_R", .back_shows = "open"});

    view("orgel", {.back = "wash_R", .draw = viewOrgelCheck});
    onTap("orgel_screw_btn", use("orgel_screw", "se_object01"));
    // Held as one action because the winding sound is played twice, at the tap and again during
    // the run.
    const Action wind = sound("se_orgel_screw");
    // The tap does not change the screw's state; that waits for the second callback of the run.
    onTap("orgel_turn_btn",
          run({"turn", {{31, wind}, {53, [this] { orgelTurnFinishCheck(); }}}}) + wind);
    onTap("coin4_btn", take("coin4"));
  }

  // Sets the state before saving, so that the record holds the wound screw. viewOrgelCheck then
  // shows the coin, and coin4 can be taken.
  void orgelTurnFinishCheck() {
    body().itemStateSet("orgel_screw", kWound);
    body().soundPlaySet("se_orgel_open");
    body().refreshDataCheck();
  }

  void declareEntrance() {
    view("entrance", {.back = "corridor_door", .back_shows = "open"});
    pictures({"case", "front_door", "reception"}, "entrance");
    // The coin is shown only while it has not been got, so opening the case again finds it empty.
    onTap("case_open_btn", reveal(staged({{got("coin3"), "empty"}}, "coin"), "se_open01"));
    onTap("case_close_btn", restore("se_open01"));
    onTap("coin3_btn", take("coin3"));
    onTap("front_door_open_btn", frontDoorOpenCheck(*this));
  }

  void declareReception() {
    view("cloak", {.back = "reception"});
    // The number is read at the tap, so one handler serves all the lockers.
    onTap("cloak_open_#_btn", [this] { cloakOpenCheck(tappedNumber()); });
    onTap("cloak_close_#_btn", restore("se_open01"));
    // The illustration is in locker 2, so going back shows "op2", with that locker still open.
    view("illustration", {.back = "cloak", .back_shows = openLocker(cloak_illustration_pos)});

    // The closet and its screw share a rule: using the screwdriver in the screw view unlocks the
    // closet in this one.
    view("closet", {.back = "reception", .draw = viewClosetCheck});
    // Once the stepladder is got, the closet opens on its empty frame.
    onTap("closet_open_btn",
          reveal(staged({{got("stepladder_close"), "empty"}}, "stepladder"), "se_open01"));
    onTap("closet_close_btn", restore("se_open01"));
    onTap("stepladder_btn", take("stepladder_close"));
    view("screw", {.back = "closet", .draw = viewClosetCheck});
    onTap("screw_unscrew_btn", use("screwdriver", "se_object01", sound("se_lock01")));
  }

  void cloakOpenCheck(int number) {
    // Every locker but number 5 opens without a key, at its own frame; locker 1 shows "op1".
    if (number != cloak_keyitem_pos) return reveal(openLocker(number), "se_open01")();
    // Locker 5 needs key_cloak and shows key item 3 until that is found, then "op5" like any empty
    // locker. The trailing brackets run the action that has just been built.
    unlockWith("key_cloak",
               reveal(staged({{keyitem(3), openLocker(number)}}, "keyitem"), "se_open01"))();
  }
};

}  // namespace

// The room's rules are passed by reference, so kRoom has to stay at file scope and outlive the
// clips made from it.
void registerCellarCorner(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋03本体_405", std::cref(kRoom));
  registry.add<ButtonTableScene>("Scene_テーブル_415");
  registry.add<WineCellarScene>("Scene_ワインセラー_430");
  registry.add<HallScene>("Scene_ドア_446");
  registry.add<RunClip>("ドア08_オルゴール_458");
}

}  // namespace mirabont::ep2
