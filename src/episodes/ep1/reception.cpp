// Room 3: the sofa, and the hall with its lockers, its toilet and the way out.

#include "episodes/ep1/places.h"
#include "places/exit_door.h"
#include "places/fixtures.h"
#include "places/room.h"
#include "places/sequence_lock.h"

namespace mirabont::ep1 {
namespace {

// The white invitation's state records which water it was dipped in.
constexpr int kDippedInRed = 2;
// Both dipped states count as used, and keeping them apart tells which water holds the dyed
// invitation.
constexpr int kDippedInGreen = 3;

// Without the sandglass the device stays at frame 1, whatever the lock says.
const ViewRule viewTurnDeviceCheck =
    staged({{used("sandglass") && solved("turn"), "unlock"}, {used("sandglass"), "input"}});

/// The water of one colour dyes the white invitation, and numbers the one of the other colour.
ViewRule viewWaterCheck(const std::string& colour, const std::string& other, int dipped) {
  // Suppose the white invitation is dipped in the red water: its state becomes 2, and the red
  // water shows "red" until that invitation is got. Dipping the red one in the green water makes
  // it kUsed, so the green water shows "number". Once the number is got, both waters are empty. An
  // invitation spent at the cabinet has state 4 and matches none of these.
  return staged({{got("invitation_number"), "empty"},
                 {stateIs("invitation_" + other, kUsed), "number"},
                 {stateIs("invitation_white", dipped) && !got("invitation_" + colour), colour}});
}

const ViewRule viewRedWaterCheck = viewWaterCheck("red", "green", kDippedInRed);
const ViewRule viewGreenWaterCheck = viewWaterCheck("green", "red", kDippedInGreen);

const RoomData kRoom{
    .place_array = {"p02_reception", "p03_door"},
    .objects = ViewRule()
                   .with("device_mc", viewTurnDeviceCheck)
                   .with("plate_mc", viewItemVisibleCheck("plate"))
                   .with("hall_hook_mc", staged({{flagged("hall_door_lock"), "lifted"}}))
                   .with("red_water_mc", viewRedWaterCheck)
                   .with("green_water_mc", viewGreenWaterCheck),
};

class SofaScene : public Scene {
  void declare() override {
    pictures({"sofa", "frame"});
    // The frame is chosen by the state, so a sandglass already taken does not lie under the sofa
    // again.
    onTap("sofa_up_btn", reveal(staged({{got("sandglass"), "empty"}}, "sandglass")));
    onTap("sofa_down_btn", restore());
    onTap("sandglass_btn", take("sandglass"));
  }
};

class HallScene : public Scene {
  static constexpr int locker_item_number = 5;
  static constexpr int locker_keyitem_number = 3;

  void declare() override {
    // The flag is raised in the crack view, and the hook in the room follows it as well.
    view(kMain, {.draw = staged({{flagged("hall_door_lock"), "unlock"}})});
    onTap("hall_door_open_btn", reveal("open", "se_door01"));
    onTap("plate_btn", take("plate"));

    view("crack", {});
    // The invitation only has to be selected and is not spent, as the waters need it later.
    onTap("crack_invitation_btn", when(selected("invitation_white"), reveal("card", "se_open02")));
    onTap("crack_unlock_btn", reveal("unlock") + raise("hall_door_lock", "se_key_drop"));

    view("entrance", {.back_shows = "open"});
    pictures({"front_door", "frame", "locker"}, "entrance");
    onTap("front_door_open_btn", frontDoorOpenCheck(*this));
    onTap("locker_open_#_btn", [this] { lockerOpenCheck(tappedNumber()); });
    onTap("locker_close_#_btn", restore("se_open01"));
    onTap("package_btn", take("package1"));

    declareToiletDoor();
    declareToilet();
  }

  // Locker 5 needs key_locker and holds the package, locker 3 opens freely and holds key item 5,
  // and the others are just empty. Once its contents are taken, a locker shows the same kind of
  // frame as an empty one, "op5" or "op3". The actions depend on the number tapped, so they are
  // built here and run at once by the trailing brackets.
  void lockerOpenCheck(int number) {
    const std::string empty = "op" + std::to_string(number);
    if (number == locker_item_number) {
      unlockWith("key_locker",
                 reveal(staged({{got("package1"), empty}}, "package"), "se_open01"))();
    } else if (number == locker_keyitem_number) {
      reveal(staged({{keyitem(5), empty}}, "keyitem"), "se_open01")();
    } else {
      reveal(empty, "se_open01")();
    }
  }

  void declareToiletDoor() {
    view("toilet_door", {.back = "entrance", .draw = viewTurnDeviceCheck});
    onTap("toilet_door_open_btn", reveal("open", "se_door01"));

    // Shares its rule with the toilet door, so solving the lock here unlocks the door there.
    view("device", {.back = "toilet_door", .draw = viewTurnDeviceCheck});
    onTap("move_device_btn", go("device"));
    onTap("device_sandglass_btn", use("sandglass", "se_object01"));
    // The code of this lock is made of L and R only, and run_ends has an entry for both.
    lock<SequenceLock>({.name = "turn",
                        .view = "device",
                        .style = SequenceLock::Style::Run,
                        .run_ends = {{'L', 33}, {'R', 56}}});
  }

  void declareToilet() {
    view("toilet", {.back = "toilet_door", .back_shows = "open", .draw = stalls_.look()});
    // The stalls are shut before the view changes, so the toilet is entered with both doors
    // closed.
    onTap("toilet_btn", [this] { stalls_.shutBoth(); } + go("toilet"));
    onTap("toilet_door_open_#_btn", [this] { stalls_.open(tappedNumber()); } + sound("se_door01"));

    pictures({"box", "left", "right"}, "toilet");
    onTap("box_open_btn", reveal(staged({{got("key_locker"), "empty"}}, "key_locker")));
    onTap("box_close_btn", restore());
    onTap("key_locker_btn", take("key_locker"));

    view("red", {.back = "left", .draw = viewRedWaterCheck});
    view("green", {.back = "right", .draw = viewGreenWaterCheck});
    // Each water takes the other colour's invitation, and the arguments must stay paired as they
    // are for viewRedWaterCheck and viewGreenWaterCheck.
    declareWater("red", "green", kDippedInRed);
    declareWater("green", "red", kDippedInGreen);
  }

  void declareWater(const std::string& colour, const std::string& other, int dipped) {
    // In the red water, a selected white invitation is spent with state 2 instead of kUsed, which
    // lets viewWaterCheck show the red one. With anything else selected, the tap tries the green
    // invitation, which brings up the number.
    onTap(colour + "_invitation_btn",
          when(selected("invitation_white"), spend("invitation_white", "se_water01", dipped),
               use("invitation_" + other, "se_water01")));
    onTap("invitation_" + colour + "_btn", take("invitation_" + colour));
    onTap(colour + "_invitation_number_btn", take("invitation_number"));
  }

  // Kept in the scene and not in PlayState, so the saved game knows nothing of the doors.
  StallDoors stalls_;
};

}  // namespace

void registerReception(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋03本体_143", std::cref(kRoom));
  registry.add<SofaScene>("Scene_応接_149");
  registry.add<HallScene>("Scene_ドア_155");
  registry.add<RunClip>("ドア08_回転装置_168");
}

}  // namespace mirabont::ep1
