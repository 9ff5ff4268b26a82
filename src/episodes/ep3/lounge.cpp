// Room 3: the sofa and the dial device.

#include "episodes/ep3/places.h"
#include "places/room.h"
#include "places/wheel_lock.h"

namespace mirabont::ep3 {
namespace {

// The solved stage has to stand above the plain used one, because the dial is still used after the
// lock is solved and "input" would otherwise hide "open".
const ViewRule viewDialDeviceCheck =
    staged({{used("dial") && solved("dial"), "open"}, {used("dial"), "input"}});

const RoomData kRoom{
    .place_array = {"p02_sofa", "p03_device"},
    .objects = ViewRule()
                   .with("device_mc", viewDialDeviceCheck)
                   .with("dial_#_mc", wheelFace("dial"))
                   .with("key_body_mc", viewItemVisibleCheck("key_body")),
};

class SofaScene : public Scene {
  void declare() override {
    // The card lies under the sofa until it is taken; lifting the sofa after that reveals "empty".
    onTap("sofa_up_btn", reveal(staged({{got("card"), "empty"}}, "card")));
    onTap("sofa_down_btn", restore());
    onTap("card_btn", take("card"));
  }
};

class DialDeviceScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewDialDeviceCheck});
    onTap("device_dial_btn", use("dial", "se_object01"));
    // The wheels are on the main view itself, so solving needs no change of view:
    // viewDialDeviceCheck goes from "input" to "open", where the key_body can be taken.
    lock<WheelLock>({.name = "dial", .view = kMain, .ok = "device_ok_btn"});
    onTap("key_body_btn", take("key_body"));
  }
};

}  // namespace

void registerLounge(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋03本体_720", std::cref(kRoom));
  registry.add<SofaScene>("Scene_ソファ_728");
  registry.add<DialDeviceScene>("Scene_ダイヤル装置_730");
}

}  // namespace mirabont::ep3
