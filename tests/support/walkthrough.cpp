/*
 * Reads an episode's script into a flat list of steps and plays them through a Player. Hint steps
 * only check the game, while the others wait for a target, tap it and let movement end, so the
 * next step meets a screen at rest. Errors on the way are thrown again with the script's file and
 * line.
 */
#include "support/walkthrough.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/main_content.h"
#include "hints/hint_controller.h"
#include "places/room.h"
#include "places/scene.h"

namespace mirabont {
namespace {

std::string fileOf(int episode) {
  return fmt::format("{}/tests/walkthroughs/ep{}.txt", PROJECT_DIR, episode);
}

void expectHint(const Player& player, int expected) {
  const auto* hints = player.find<HintController>();
  // With no hint controller on the stage the number counts as -1.
  const int found = hints ? hints->checkerHintNumberGet() : -1;
  if (found != expected) throw PlayError(fmt::format("the hint is {}, not {}", found, expected));
}

}  // namespace

Walkthrough::Walkthrough(int episode) : file_(fileOf(episode)) {
  std::ifstream in(file_);
  if (!in) throw PlayError("cannot read " + file_);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    ++number;
    for (std::string word; words >> word;) {
      if (word == "hint") {
        // The step's target stays empty, which is how play() tells a hint from a tap.
        words >> steps_.emplace_back(Step{number}).hint;
        continue;
      }
      // For "door*3" the star is at 4, so times is 3 and three equal steps with the target "door"
      // are added.
      const auto star = word.find('*');
      const int times = star == word.npos ? 1 : std::stoi(word.substr(star + 1));
      steps_.insert(steps_.end(), times, {number, word.substr(0, star)});
    }
  }
}

Walkthrough Walkthrough::firstSteps(std::size_t count) const {
  Walkthrough shorter = *this;
  // Without the minimum, a count beyond the end would add blank steps, which play() would take for
  // hints.
  shorter.steps_.resize(std::min(count, steps_.size()));
  return shorter;
}

void Walkthrough::play(Player& player, const std::function<void(const Step&)>& after_step) const {
  for (const Step& step : steps_) {
    try {
      if (step.target.empty()) {
        expectHint(player, step.hint);
      } else {
        player.waitFor(step.target);
        player.tap(step.target);
        settle(player);
      }
    } catch (const PlayError& error) {
      throw PlayError(fmt::format("{}:{}: {}", file_, step.line, error.what()));
    }
    // Outside the try, so what the callback throws passes through unchanged.
    if (after_step) after_step(step);
  }
}

std::vector<int> episodeNumbers() {
  std::vector<int> numbers;
  for (int episode = 1; episode <= MainContent::ROOMS_MAX; ++episode) {
    if (std::filesystem::exists(fileOf(episode))) numbers.push_back(episode);
  }
  return numbers;
}

void settle(Player& player) {
  player.waitUntil(
      [&] {
        const auto* room = player.find<Room>();
        const auto* scene = player.find<Scene>();
        return !(room && room->zooming()) && !(scene && scene->running());
      },
      "a zoom or a run to end");
}

}  // namespace mirabont
