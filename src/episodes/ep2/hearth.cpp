// Room 1: the frog and its macaron holders.

#include "episodes/ep2/places.h"
#include "places/item_locks.h"
#include "places/room.h"

namespace mirabont::ep2 {
namespace {

// The narrower condition has to come first. Once key item 1 is held both conditions are true, and
// the "keyitem" stage would hide "empty" if it stood above it.
const ViewRule viewFrogCheck =
    staged({{solved("frog") && keyitem(1), "empty"}, {solved("frog"), "keyitem"}});

const RoomData kRoom{
    .place_array = {"p02_frog"},
    .objects = ViewRule().with("frog_mc", viewFrogCheck).with("macaron_#_mc", placedPiece("frog")),
};

class FrogScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewFrogCheck});
    view("input", {});
    const Action turn =
        run({"turn", {{26, sound("se_crane01")}, {36, raise("frog_pass_lock", {})}}});
    // The right order leads back to the main view before the turn starts, since that is where the
    // frog is seen. The lock leaves being solved to the run, which raises frog_pass_lock at frame
    // 36, ten frames after the crane sound.
    lock<HolderLock>({.name = "frog",
                      .view = "input",
                      .items = {"macaron1", "macaron2", "macaron3", "macaron4"},
                      .index = HolderLock::Index::ByHolder,
                      .holders = "macaron_#_btn",
                      .pieces = "macaron_#_mc",
                      .solved_by_run = true,
                      .opened = go(kMain) + turn});
  }
};

}  // namespace

void registerHearth(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋01本体_373", std::cref(kRoom));
  registry.add<FrogScene>("Scene_カエル_383");
  registry.add<RunClip>("カエル01_384");
}

}  // namespace mirabont::ep2
