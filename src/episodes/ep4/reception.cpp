// Room 2: the reception desk and the sample hands.

#include "episodes/ep4/places.h"
#include "places/room.h"
#include "places/scene.h"

namespace mirabont::ep4 {
namespace {

// The remote's picture in the room depends on the same item that ReceptionScene hands out, so the
// name "remote" must match in both.
const RoomData kRoom{
    .place_array = {"p02_reception", "p03_sample"},
    .objects = ViewRule().with("remote_mc", viewItemVisibleCheck("remote")),
};

class ReceptionScene : public Scene {
  void declare() override { onTap("remote_btn", take("remote")); }
};

// Offers three pictures to look at; it changes no items and no locks.
class SampleScene : public Scene {
  void declare() override { pictures({"left", "center", "right"}); }
};

}  // namespace

void registerReception(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋02本体_979", std::cref(kRoom));
  registry.add<ReceptionScene>("Scene_受付_983");
  registry.add<SampleScene>("Scene_サンプル_986");
}

}  // namespace mirabont::ep4
