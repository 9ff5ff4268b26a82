// Room 4: the table with the napkin, and the kitchen with its pantry.

#include "episodes/ep2/places.h"
#include "places/room.h"
#include "places/wheel_lock.h"

namespace mirabont::ep2 {
namespace {

// Stages go from the latest to the earliest: with the card used and the lock solved it is
// "unlock", with only the card used it is "input", and before that no stage applies.
const ViewRule viewMarkDeviceCheck =
    staged({{used("card") && solved("mark"), "unlock"}, {used("card"), "input"}});
// Pouring the wine is what brings the key into view: using wine_open gives "key_hall", and taking
// that key gives "empty".
const ViewRule viewDecanterCheck =
    staged({{used("wine_open") && got("key_hall"), "empty"}, {used("wine_open"), "key_hall"}});
const ViewRule viewStepladderCheck = staged({{used("stepladder_open"), "stair"}});
const ViewRule viewCupboardCloseCheck = staged({{solved("keta4"), "unlock"}});

// Shared by the fourth case here and the in_device view of the scene, so that the room and the
// close view agree on whether the key is gone.
const Condition checkerCloakKeyGet = got("key_cloak");
// The fourth case has one stage more than the others. Using coin4 shows "macaron", taking macaron4
// uncovers "key_cloak", and only taking that key as well gives "empty".
const ViewRule viewMacaronDeviceCheck =
    ViewRule()
        .with("case_1_mc", staged({{got("macaron1"), "empty"}, {used("coin1"), "macaron"}}))
        .with("case_2_mc", staged({{got("macaron2"), "empty"}, {used("coin2"), "macaron"}}))
        .with("case_3_mc", staged({{got("macaron3"), "empty"}, {used("coin3"), "macaron"}}))
        .with("case_4_mc", staged({{got("macaron4") && checkerCloakKeyGet, "empty"},
                                   {got("macaron4"), "key_cloak"},
                                   {used("coin4"), "macaron"}}));

// The macaron rule is const, so with() leaves it as it is and yields a larger rule that holds the
// four cases and the objects added here.
const RoomData kRoom{
    .place_array = {"p02_table", "p03_door"},
    .objects = viewMacaronDeviceCheck.with("mark_mc", viewMarkDeviceCheck)
                   .with("mark_#_mc", wheelFace("mark"))
                   .with("keta4_n#_mc", wheelFace("keta4"))
                   .with("coin1_mc", viewItemVisibleCheck("coin1"))
                   .with("dial_mc", viewItemVisibleCheck("dial"))
                   .with("decanter_mc", viewDecanterCheck)
                   .with("corkscrew_mc", viewItemVisibleCheck("corkscrew"))
                   .with("stepladder_mc", viewStepladderCheck)
                   .with("handle_mc", viewItemVisibleCheck("handle"))
                   .with("box_mc", viewItemVisibleCheck("box")),
};

class NapkinTableScene : public Scene {
  void declare() override { pictures({"napkin"}); }
};

class KitchenScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewMarkDeviceCheck});
    onTap("kitchen_door_open_btn", reveal("open", "se_door01"));
    view("mark", {.draw = viewMarkDeviceCheck});
    lock<WheelLock>({.name = "mark", .view = "mark"});
    // The slot lies behind the mark view and draws by the same rule, so using the card here also
    // brings up the input there on the way back.
    view("slot", {.back = "mark", .draw = viewMarkDeviceCheck});
    onTap("slot_card_btn", use("card", "se_object01"));

    // Coming back from the kitchen shows the door still open, as it was when the player went
    // through.
    view("kitchen", {.back_shows = "open"});
    pictures({"left", "right", "shelf"}, "kitchen");
    declareLeftWall();
    declareRightWall();
    declareBackWall();
  }

  void declareLeftWall() {
    pictures({"board_L", "board_R", "cutlery_box", "frame"}, "left");
    onTap("coin1_btn", take("coin1"));
    onTap("dial_btn", take("dial"));

    view("decanter", {.back = "left", .draw = viewDecanterCheck});
    view("decanter_up", {.back = "decanter"});
    onTap("decanter_wine_btn", use("wine_open", "se_drink01"));
    onTap("key_hall_btn", take("key_hall"));
  }

  void declareRightWall() {
    pictures({"jam", "table", "macaron"}, "right");
    onTap("corkscrew_btn", take("corkscrew"));

    // The number is known only at the tap, so the action is built inside the handler and run at
    // once, hence the trailing (). A tap on macaron_coin3_btn uses coin3.
    onTap("macaron_coin#_btn", [this] { use(numbered("coin"), "se_unlock01")(); });
    onTap("macaron_coin#_re_btn",
          [this] { use(numbered("coin"), "se_unlock01", sound("se_lock01"))(); });
    onTap("macaron#_btn", [this] { take(numbered("macaron"))(); });
    view("in_device", {.back = "macaron", .draw = staged({{checkerCloakKeyGet, "empty"}})});
    onTap("key_cloak_btn", take("key_cloak"));
  }

  /// The item of a family that has the number of the tapped button.
  std::string numbered(const std::string& family) const {
    return family + std::to_string(tappedNumber());
  }

  // The back and floor views draw by the same stepladder rule, so a ladder set up from the floor
  // view also stands in the back view.
  void declareBackWall() {
    view("back", {.back = "right", .draw = viewStepladderCheck});
    pictures({"notice", "cupboard_up"}, "back");
    onTap("box_btn", take("box"));
    view("floor", {.back = "back", .draw = viewStepladderCheck});
    onTap("floor_stepladder_btn", use("stepladder_open", "se_object01"));

    view("cupboard", {.back = "back", .draw = viewCupboardCloseCheck});
    onTap("cupboard_open_L_btn", reveal("L", "se_slide02"));
    // The right door opens on "keyitem" until key item 2 is held and on "R" from then on. The
    // choice is made by the staged rule, so the button needs no second handler.
    onTap("cupboard_open_R_btn", reveal(staged({{keyitem(2), "R"}}, "keyitem"), "se_slide02"));
    // The ? stands where the opening buttons have L or R, so one handler closes either door.
    onTap("cupboard_close_?_btn", restore("se_slide02"));
    // The basket is behind the left door, so going back shows the cupboard with "L" open.
    view("basket",
         {.back = "cupboard", .back_shows = "L", .draw = staged({{got("handle"), "empty"}})});
    onTap("handle_btn", take("handle"));

    view("input", {.back = "cupboard"});
    // The buttons that turn the wheels and the clips that show their digits have separate names
    // here. The room draws its own keta4_n#_mc clips from the same lock through wheelFace. Solving
    // it returns to the cupboard, whose rule then gives "unlock".
    lock<WheelLock>({.name = "keta4",
                     .view = "input",
                     .wheels = "keta4_n#_btn",
                     .faces = "keta4_n#_mc",
                     .opened = go("cupboard")});
  }
};

}  // namespace

void registerKitchen(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋04本体_479", std::cref(kRoom));
  registry.add<NapkinTableScene>("Scene_テーブル_487");
  registry.add<KitchenScene>("Scene_ドア_491");
}

}  // namespace mirabont::ep2
