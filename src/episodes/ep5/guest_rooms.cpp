// Rooms 2 and 3: the bonsai and the two tables.

#include "episodes/ep5/places.h"
#include "places/room.h"
#include "places/scene.h"

namespace mirabont::ep5 {
namespace {

// The acorn props the bonsai's pot up on one side until it is taken.
const RoomData kTableRoom{
    .place_array = {"p02_bonsai", "p03_table"},
    .objects = ViewRule().with("bonsai_mc", staged({{keyitem(4), "flat"}})),
};

const RoomData kTatamiRoom{
    .place_array = {"p02_table"},
    .objects = ViewRule().with("choco_mc", viewItemVisibleCheck("choco1")),
};

class BonsaiScene : public Scene {
  void declare() override {
    onTap("bonsai_up_btn", reveal(staged({{keyitem(4), "empty"}}, "keyitem")));
    onTap("bonsai_down_btn", restore());
  }
};

class StandScene : public Scene {
  void declare() override { pictures({"stand"}); }
};

class TrayScene : public Scene {
  void declare() override {
    pictures({"tray"});
    onTap("choco_btn", take("choco1"));
  }
};

}  // namespace

void registerGuestRooms(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋02本体_1247", std::cref(kTableRoom));
  registry.add<BonsaiScene>("Scene_盆栽_1251");
  registry.add<StandScene>("Scene_テーブル_1253");
  registry.add<TurningRoom>("部屋03本体_1256", std::cref(kTatamiRoom));
  registry.add<TrayScene>("Scene_テーブル_1261");
}

}  // namespace mirabont::ep5
