/*
 * Sets up one episode from constant tables and a handful of scenes. The tables give the lock
 * answers, the order of the hints and the rules that draw each object from the play state; the
 * scenes bind taps to actions on the same item and lock names. Room and close views share most of
 * their rules, so both follow one state. The names are plain strings, so a lock or item renamed in
 * one table must be renamed in the scenes, rules and hints as well.
 */
#include "episodes/ep6/episode.h"

#include "episodes/ep6/play_screen.h"
#include "hints/hint_controller.h"
#include "places/exit_door.h"
#include "places/item_locks.h"
#include "places/press_order_lock.h"
#include "places/room.h"
#include "places/wheel_lock.h"

namespace mirabont::ep6 {
namespace {

// The answer of "eggs" lists a holder for each egg, because HolderLock counts by item unless told
// otherwise: egg1 belongs on holder 2, egg2 on 8 and egg3 on 5.
const EpisodeData kEpisode{
    .slots = {{"egg1"}, {"egg2"}, {"egg3"}, {"screwdriver"}, {"escape_key"}},
    .locks = {{"red4", {5, 3, 6, 2}, Setting{0, 9}},
              {"device", {6, 2, 5, 4}},
              {"blue4", {8, 1, 6, 3}, Setting{0, 9}},
              {"eggs", {2, 8, 5}, Setting{.max = 8, .suffix = "_set_array"}}},
};

// The order is the order of the hints, as the first condition that fails gives the number. With
// the screwdriver and key item 1 but no egg1, the third fails and hint 3 is due, even if later
// steps are done. When all six hold, the number is 0 until the escape key is there, then 7.
const HintSteps kHintSteps{
    got("screwdriver"),        keyitem(1), got("egg1") && keyitem(2), got("egg3") && keyitem(4),
    got("egg2") && keyitem(3), keyitem(5),
};

// Both conditions hold once key item 1 is taken, so the narrower one stands first.
const ViewRule viewWallCheck =
    staged({{used("screwdriver") && keyitem(1), "empty"}, {used("screwdriver"), "keyitem"}});
// The number in "egg#_mc" is that of the egg, not of the holder, to match a setting that is listed
// by item.
const ViewRule viewEggsCheck =
    staged({{solved("eggs") && keyitem(5), "empty"}, {solved("eggs"), "keyitem"}})
        .with("egg#_mc", placedPiece("eggs"));

ViewRule unlockedBy(const std::string& lock) { return staged({{solved(lock), "unlock"}}); }

const RoomData kRoom{
    .place_array = {"p02_left", "p03_right", "p04_door", "p05_table"},
    .objects = ViewRule()
                   .with("wall_mc", viewWallCheck)
                   .with("eggs_mc", viewEggsCheck)
                   .with("screwdriver_mc", viewItemVisibleCheck("screwdriver"))
                   .with("red_mc", unlockedBy("red4"))
                   .with("red4_#_mc", wheelFace("red4"))
                   .with("device_mc", unlockedBy("device"))
                   .with("blue_mc", unlockedBy("blue4"))
                   .with("blue4_#_mc", wheelFace("blue4")),
};

/// A panel of large digit wheels that comes up over a box's own small ones.
class InputAid : public Clip {
  // The panel stays hidden until the box's input button, bound in declareBox(), shows it. Closing
  // it only hides it and leaves the lock's setting alone.
  void start() override {
    setVisible(false);
    child("close_btn").onTap([this](Clip&) {
      setVisible(false);
      ancestor<PlayBody>().soundPlaySet("se_btn_cancel");
    });
  }
};

class LeftWallScene : public Scene {
  void declare() override {
    pictures({"red_hint"});
    declareBox("red");
    declareBox("blue");

    declareCase("device", "device");
    onTap("device_lock_btn", sound("se_lock01"));
    lock<PressOrderLock>({.name = "device",
                          .view = "device",
                          .buttons = "w#_btn",
                          .lamps = "w#_btn",
                          .ok = "ok_btn"});

    // The loop variable is a std::string, as + could not join two plain literals into a name.
    for (const std::string egg : {"egg1", "egg2", "egg3"}) {
      object(egg + "_mc", viewItemVisibleCheck(egg));
      onTap(egg + "_btn", take(egg));
    }
  }

  // The label names both the view and its buttons, while the lock may be called something else:
  // "red_box" goes with the lock "red4" and the button "red_box_open_btn".
  void declareCase(const std::string& label, const std::string& lock_name) {
    view(label, {.draw = unlockedBy(lock_name)});
    onTap(label + "_open_btn", reveal("open", "se_open01"));
    onTap(label + "_close_btn", restore("se_open01"));
  }

  // From "red" come the view "red_box", the lock "red4" and the button "red_box_input_btn". The
  // lock name has to match the entry in kEpisode.
  void declareBox(const std::string& colour) {
    declareCase(colour + "_box", colour + "4");
    // The view's clip is looked up at the tap, not when the scene is declared.
    onTap(colour + "_box_input_btn", [this] { viewClip().child("input_mc").setVisible(true); });
    lock<WheelLock>({.name = colour + "4",
                     .view = colour + "_box",
                     .wheels = "n#_btn",
                     .faces = "number_mc",
                     .ok = "ok_btn",
                     .wrong_sound = "se_lock01"});
  }
};

class RightWallScene : public Scene {
  void declare() override {
    view("wall", {.draw = viewWallCheck});
    onTap("screw_btn", use("screwdriver", "se_object01", sound("se_lock01")));

    view("eggs", {.draw = viewEggsCheck});
    onTap("eggs_lock_btn", sound("se_lock01"));
    // With no OK button, the lock compares after every placing and opens as soon as the setting
    // reads {2, 8, 5}.
    lock<HolderLock>({.name = "eggs",
                      .view = "eggs",
                      .items = {"egg1", "egg2", "egg3"},
                      .holders = "e#_btn",
                      .pieces = "egg#_mc",
                      .ok = {}});
  }
};

class DoorScene : public Scene {
  void declare() override {
    // This door's run has its own frames, 21 and 47, in place of the defaults 23 and 69.
    onTap("door_btn", frontDoorOpenCheck(*this, {.sound = 21, .ending = 47}));
  }
};

class TableScene : public Scene {
  void declare() override { onTap("screwdriver_btn", take("screwdriver")); }
};

}  // namespace

// std::cref passes the tables themselves, not copies. HintController keeps a reference to its
// steps, which holds because the tables have static storage. InputAid is added twice, once for the
// panel of each box.
void registerEpisode(ClipRegistry& registry) {
  registry.add<VisitPlayBody>("_06_Galdrien_プレイ本体_1413", std::cref(kEpisode));
  registry.add<ToggleInventoryBar>("メニュー本体_1479");
  registry.add<IngredientBar>("キーアイテム本体_1476");
  registry.add<PickUpEffect>("KeyitemGetGaldrien");
  registry.add<HintController>("ヒント本体_1483", std::cref(kHintSteps));

  registry.add<Room>("シーン本体_1414", std::cref(kRoom));
  registry.add<LeftWallScene>("シーン_左壁_1426");
  registry.add<InputAid>("入力補助_赤BOX4桁本体_1431");
  registry.add<InputAid>("入力補助_青BOX4桁本体_1451");
  registry.add<RightWallScene>("シーン_右壁_1454");
  registry.add<DoorScene>("シーン_ドア_1466");
  registry.add<RunClip>("ドア01_1467");
  registry.add<TableScene>("シーン_テーブル_1469");
}

}  // namespace mirabont::ep6
