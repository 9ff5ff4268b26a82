// Room 1: the tea table and the dish cupboard.

#include "episodes/ep1/places.h"
#include "places/room.h"
#include "places/wheel_lock.h"

namespace mirabont::ep1 {
namespace {

// Stays hidden for good once the invitation is taken, since its later states are above 0 too.
const ViewRule viewInvitationCheck = viewItemVisibleCheck("invitation_white");

// The cells use the same face as the lock's own view, so the pattern set there can be seen from
// the room.
const RoomData kRoom{
    .place_array = {"p02_table", "p03_cupboard"},
    .objects =
        ViewRule().with("invitation_mc", viewInvitationCheck).with("p_#_mc", litCell("panel")),
};

class TableScene : public Scene {
  void declare() override { pictures({"blue", "red", "yellow"}); }
};

class CupboardScene : public Scene {
  void declare() override {
    // The input view leads back here when the panel is solved, and this rule then shows the
    // cupboard unlocked.
    view(kMain, {.draw = staged({{solved("panel"), "unlock"}})});
    onTap("cupboard_open_btn", reveal("open", "se_open01"));
    onTap("cupboard_close_btn", restore("se_open01"));
    onTap("invitation_btn", take("invitation_white"));

    view("input", {});
    // The entries are only 0 or 1, so litCell takes the place of a wheel's numbered frames: 1
    // makes a cell opaque and 0 transparent.
    lock<WheelLock>({.name = "panel",
                     .view = "input",
                     .wheels = "p_#_btn",
                     .faces = "p_#_mc",
                     .face = litCell("panel"),
                     .opened = go(kMain)});
  }
};

}  // namespace

void registerParlour(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋01本体_89", std::cref(kRoom));
  registry.add<TableScene>("Scene_テーブル_98");
  registry.add<CupboardScene>("Scene_食器棚_107");
}

}  // namespace mirabont::ep1
