/*
 * Plays part of a walkthrough, lets a random player loose on the game for 500 actions, and then
 * starts the game at home again to show that what is left can still be opened. Sixty runs for an
 * episode take over at points spread along its walkthrough. The run's number is also the seed,
 * which makes its random choices repeatable.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

/// Presses, drags, interrupts and answers adverts at random, without waiting for anything to end.
class Monkey {
 public:
  Monkey(TestGame& game, unsigned seed) : game_(game), random_(seed) {}

  void act() {
    // Of 100 rolls, 0 to 61 tap, 62 to 69 drag, 70 and 71 interrupt, 72 to 77 answer an advert and
    // the rest wait. While an advert shows, 0 to 69 fall through and interrupt too.
    const unsigned roll = below(100);
    // A full-screen advert keeps the pointer from the game.
    if (roll < 70 && !advertShowing())
      return roll < 62 ? game_.player().tapAt(somewhere()) : drag();
    if (roll < 72) return interrupt();
    if (roll < 78) return answerAdvert();
    game_.player().wait(1 + below(20));
  }

 private:
  unsigned below(std::size_t limit) { return random_() % limit; }

  Point somewhere() {
    const auto targets = game_.player().targets();
    // One point in ten lies anywhere, not on a target. The test for no targets comes first, as
    // below(0) would divide by zero.
    if (targets.empty() || below(10) == 0) return {1.0 * below(720), 1.0 * below(1182)};
    return targets[below(targets.size())].point;
  }

  void drag() {
    Stage& stage = game_.stage();
    stage.pointerDown(somewhere());
    game_.player().wait(below(4));
    const Point end = somewhere();
    stage.pointerMove(end);
    below(4) ? stage.pointerUp(end) : stage.pointerCancel();
  }

  void interrupt() {
    game_.deliver([this] { game_.device.setActive(false); });
    // The clock jumps by up to ten minutes while the game is inactive.
    game_.device.clock_ms += below(600'000);
    game_.player().wait(below(3));
    game_.deliver([this] { game_.device.setActive(true); });
  }

  void answerAdvert() {
    ScriptedAdverts& adverts = game_.adverts;
    adverts.loads[below(2) ? "video" : "interstitial"] =
        static_cast<ScriptedAdverts::Loads>(below(3));
    if (advertShowing()) game_.closeAdvert(below(2));
  }

  bool advertShowing() const {
    const auto showing = [](const auto* unit) { return unit && unit->showing; };
    return showing(game_.adverts.interstitial) || showing(game_.adverts.video);
  }

  TestGame& game_;
  std::mt19937 random_;
};

class RandomPlay : public testing::TestWithParam<int> {};

// The monkey takes over at points all along the walkthrough, since it could open no lock itself.
TEST_P(RandomPlay, BreaksNoContractAndLeavesAGameThatStarts) {
  constexpr std::size_t kRuns = 60;
  constexpr int kActions = 500;
  const Walkthrough walkthrough(GetParam());
  for (std::size_t run = 1; run <= kRuns; ++run) {
    SCOPED_TRACE(run);
    TestGame game;
    game.startAtHome();
    // With 120 steps, run 1 plays none and run 60 plays 118. The arithmetic is unsigned, so the
    // walkthrough needs at least 120 steps.
    walkthrough.firstSteps(walkthrough.steps().size() * run / kRuns - 2).play(game.player());
    Monkey monkey(game, run);
    for (int action = 0; action < kActions; ++action) monkey.act();
    game.startAtHome();
  }
}

INSTANTIATE_TEST_SUITE_P(Episode, RandomPlay, testing::ValuesIn(episodeNumbers()));

}  // namespace
}  // namespace mirabont
