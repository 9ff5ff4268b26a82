// Room 4: the frog and the waiting area.

#include "episodes/ep4/places.h"
#include "places/room.h"
#include "places/scene.h"

namespace mirabont::ep4 {
namespace {

// True once all three nail sets are placed, in whatever order.
const Condition checkerFrogNailsComplete = used("nails1") && used("nails2") && used("nails3");

// The stages cover only the finished frog, while the three nail pictures each follow their own
// item. A half-done frog therefore shows the sets placed so far: with nails2 alone used, only
// nails2_mc is visible.
const ViewRule viewFrogCheck = staged({{checkerFrogNailsComplete && keyitem(5), "empty"},
                                       {checkerFrogNailsComplete, "keyitem"}})
                                   .with("nails1_mc", shownWhile(used("nails1")))
                                   .with("nails2_mc", shownWhile(used("nails2")))
                                   .with("nails3_mc", shownWhile(used("nails3")));
const ViewRule viewScratchCardCheck = staged({{used("coin"), "hint"}});

const RoomData kRoom{
    .place_array = {"p02_frog", "p03_waiting"},
    .objects = viewCabinetPolishCheck()
                   .with("frog_mc", viewFrogCheck)
                   .with("card_mc", viewScratchCardCheck)
                   .with("memo_mc", viewItemVisibleCheck("memo1")),
};

class FrogScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewFrogCheck});
    for (const std::string nails : {"nails1", "nails2", "nails3"}) {
      // Spending comes before the inner test so that the test counts the set just placed. The
      // first two sets give se_object01 and the third gives se_unlock01; tested the other way
      // round, the last one would sound like the others.
      onTap(nails + "_btn", when(selected(nails), spend(nails, {}) + when(checkerFrogNailsComplete,
                                                                          sound("se_unlock01"),
                                                                          sound("se_object01"))));
    }
  }
};

class WaitingScene : public Scene {
  void declare() override {
    view("vase", {});
    // Lifting the vase shows the memo until it is got, then an empty spot.
    onTap("vase_up_btn", reveal(staged({{got("memo1"), "empty"}}, "memo")));
    onTap("vase_down_btn", restore());
    onTap("memo_btn", take("memo1"));

    view("card", {.draw = viewScratchCardCheck});
    onTap("card_scratch_btn", use("coin", "se_scratch"));
  }
};

}  // namespace

void registerWaitingRoom(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋04本体_1049", std::cref(kRoom));
  registry.add<FrogScene>("Scene_カエル_1063");
  registry.add<WaitingScene>("Scene_待合所_1068");
}

}  // namespace mirabont::ep4
