#include "support/player.h"

#include <gmock/gmock.h>

#include <cmath>

#include "support/art_fixture.h"

namespace mirabont {
namespace {

using namespace fixture;

/// A floor, a small button by the corner of a round dial's box, the dial, and perhaps a lid over
/// the top of the dial, from back to front.
class PlayerTest : public testing::Test {
 protected:
  const Player::Target& open(bool lid) {
    const auto pad = [&](const Element& area) { return add(art_, {.elements = {area}}); };
    std::vector<Element> elements = {child("floor_btn", pad(hitArea({0, 0, 400, 400}))),
                                     child("corner_btn", pad(hitArea({268, 268, 32, 32}))),
                                     child("dial_btn", pad(roundHitArea({100, 100, 200, 200})))};
    if (lid) elements.push_back(child("lid_btn", pad(hitArea({100, 100, 200, 80}))));
    art_.exports["Root"] = add(art_, {.elements = elements});
    stage_.open("Root");
    targets_ = player_.targets();
    for (const auto& target : targets_) {
      EXPECT_EQ(stage_.targetAt(target.point), target.clip) << target.clip->name();
    }
    return target("dial_btn");
  }

  const Player::Target& target(std::string_view name) const {
    const auto found =
        std::ranges::find(targets_, name, [](const auto& t) { return t.clip->name(); });
    if (found == targets_.end()) throw PlayError(std::string(name) + " is out of reach");
    return *found;
  }

  ArtLibrary art_;
  ClipRegistry registry_;
  Stage stage_{art_, registry_, [](const ContractError& e) { throw e; }};
  Player player_{stage_};
  std::vector<Player::Target> targets_;
};

TEST_F(PlayerTest, PressesARoundTargetInsideItAndMeasuresTheSquareThatFitsThere) {
  const Player::Target& whole = open(false);
  EXPECT_NEAR(whole.room, 200 / std::sqrt(2), 1);
  EXPECT_NEAR(whole.point.x, 200, 1);
  EXPECT_NEAR(whole.point.y, 200, 1);
}

TEST_F(PlayerTest, MeasuresWhatACoverLeavesOfARoundTarget) {
  // The largest square below the lid has its top on the lid's edge and its lower corners on the
  // circle: (s / 2)² + (s - 20)² = 100².
  const Player::Target& below = open(true);
  EXPECT_NEAR(below.room, (40 + std::sqrt(1600 + 4 * 1.25 * 9600)) / 2.5, 1.5);
  EXPECT_GT(below.point.y, 180 + below.room / 2 - 1);
}

TEST_F(PlayerTest, ReachesWhatLiesBesideARoundCoverInItsBox) {
  open(false);
  // A square in the corner whose inner corner touches the circle: 2 (100 - s)² = 100².
  EXPECT_NEAR(target("corner_btn").room, 100 - 100 / std::sqrt(2), 1);
  player_.tap("corner_btn");
}

}  // namespace
}  // namespace mirabont
