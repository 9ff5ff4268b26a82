// Room 2: the frog and the cabinet.

#include "episodes/ep1/places.h"
#include "places/room.h"
#include "places/wheel_lock.h"

namespace mirabont::ep1 {
namespace {

// Both phases hold once key item 4 is taken, so the emptied frog has to be tested first.
const ViewRule viewFrogCheck =
    staged({{used("tea_set") && keyitem(4), "empty"}, {used("tea_set"), "keyitem"}});

const Condition checkerCabinetPlateSet = used("plate");
const Condition checkerCabinetKeyGet = got("key_kitchen");
// With the plate set the cabinet shows its input, with the code solved the key, and with the key
// taken nothing; before the plate it stays at frame 1.
const ViewRule viewCabinetCheck =
    staged({{checkerCabinetPlateSet && solved("keta4") && checkerCabinetKeyGet, "empty"},
            {checkerCabinetPlateSet && solved("keta4"), "key_kitchen"},
            {checkerCabinetPlateSet, "input"}});

const RoomData kRoom{
    .place_array = {"p02_frog", "p03_cabinet"},
    .objects = ViewRule()
                   .with("frog_mc", viewFrogCheck)
                   .with("cabinet_mc", viewCabinetCheck)
                   .with("keta4_n#_mc", wheelFace("keta4")),
};

class FrogScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewFrogCheck});
    onTap("frog_tea_set_btn", use("tea_set", "se_unlock01"));
  }
};

class CabinetScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewCabinetCheck});

    view("input", {.draw = staged({{checkerCabinetPlateSet, "input"}})});
    onTap("input_plate_btn", use("plate", "se_object01"));
    lock<WheelLock>({.name = "keta4",
                     .view = "input",
                     .wheels = "keta4_n#_btn",
                     .faces = "keta4_n#_mc",
                     .opened = [this] { inputKeta4ClearCheck(); } + go(kMain)});

    view("container", {.draw = staged({{checkerCabinetKeyGet, "empty"}})});
    onTap("key_kitchen_btn", take("key_kitchen"));
  }

  /// The invitation has served its purpose.
  void inputKeta4ClearCheck() {
    // Spends at most one invitation, the first in this list that is held, and does nothing if none
    // is. If the white one was dyed red, it is already past kHeld and is skipped, and the red one
    // goes from 1 to 4.
    for (const char* item :
         {"invitation_number", "invitation_green", "invitation_red", "invitation_white"}) {
      if (state().itemState(item) != kHeld) continue;
      // Plain kUsed would not do here: the waters in the reception take a coloured invitation in
      // that state as dipped, and would offer the numbered one.
      body().itemStateSet(item, kSpentAtCabinet);
      return body().itemUsedSet();
    }
  }
};

}  // namespace

void registerFrogCorner(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋02本体_129", std::cref(kRoom));
  registry.add<FrogScene>("Scene_カエル_135");
  registry.add<CabinetScene>("Scene_棚_137");
}

}  // namespace mirabont::ep1
