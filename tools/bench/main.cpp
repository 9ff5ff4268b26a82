// Plays every walkthrough on SDL's software renderer, with no display, and prints how fast it was.

#include <fmt/core.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "desktop/mixer_audio.h"
#include "hosted/hosted_game.h"
#include "places/room.h"
#include "places/scene.h"
#include "support/test_game.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

using Clock = std::chrono::steady_clock;
constexpr Size kScreen{540, 960};
constexpr double kMegabyte = 1024 * 1024;
/// How long each idle loop is measured.
constexpr auto kIdleTime = std::chrono::seconds(4);
/// What plays on the first episode's first view.
constexpr std::string_view kIdleMusic = "music/BGM_play01.mp3";

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> samples, double share) {
  std::ranges::sort(samples);
  return samples.at(share * (samples.size() - 1));
}

void print(std::string_view name, double value) { fmt::print("{} {:.1f}\n", name, value); }

/// Decodes and draws an episode's first view, with nothing ready beforehand.
double barePictureMs() {
  TestGame game;
  game.startNewGame(1);
  const Matrix to_window = fitToScreen(game.device.design, kScreen, game.device.alignment);
  const DrawList room = transformed(TreeWalk::draws(*game.player().find<Room>()), to_window);
  std::vector<double> samples;
  while (samples.size() < 9) {
    Renderer renderer(builtPack(), 0);
    renderer.configure(kScreen, to_window.a);
    const auto start = Clock::now();
    renderer.render(room);
    samples.push_back(millisecondsSince(start));
  }
  return percentile(samples, 0.5);
}

/// Runs the game's own loop, in real time, on an episode's first view. This ends the game.
double idleCpuPercent(HostedGame& game) {
  Walkthrough(1).firstSteps(1).play(game.player());
  while (!game.player().find<Room>() || game.player().canTap("start_btn")) {
    for (const char* button : {"ok_btn", "play_btn", "new_btn", "yes_btn", "start_btn"}) {
      if (game.player().canTap(button)) game.player().tap(button);
    }
    game.player().wait(kFrameRate);
  }
  game.host().renderer().pictures().waitUntilIdle();

  const std::jthread timer([] {
    std::this_thread::sleep_for(kIdleTime);
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
  });
  const auto start = Clock::now();
  const std::clock_t cpu_start = std::clock();
  game.host().run();
  const double cpu_ms = 1000.0 * (std::clock() - cpu_start) / CLOCKS_PER_SEC;
  return 100 * cpu_ms / millisecondsSince(start);
}

/// Runs for as long as idleCpuPercent() a loop of the same shape on the same drivers, with an
/// empty window and the first episode's tune streaming as it does in the game: what SDL and its
/// mixer cost alone, for the game's figure to be read against. Decoding the tune is most of what
/// either spends beyond waiting for the next frame.
double bareIdleCpuPercent() {
  const SdlSubsystem video(SDL_INIT_VIDEO);
  if (!video.running()) throw std::runtime_error(SDL_GetError());
  const SdlPtr<SDL_Window, SDL_DestroyWindow> window(
      SDL_CreateWindow("bare", 0, 0, kScreen.width, kScreen.height, 0));
  if (!window) throw std::runtime_error(SDL_GetError());
  MixerAudio audio(BAKED_DATA_DIR);
  if (audio.playMusic(kIdleMusic, -1, 1) == Channel::None) {
    throw std::runtime_error(fmt::format("{} cannot be played", kIdleMusic));
  }

  const auto period = Clock::duration(std::chrono::seconds(1)) / kFrameRate;
  const auto start = Clock::now();
  const std::clock_t cpu_start = std::clock();
  for (auto next_tick = start + period; Clock::now() < start + kIdleTime; next_tick += period) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_tick - Clock::now());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max<int>(0, wait.count()))) {
      while (SDL_PollEvent(&event)) {
      }
    }
  }
  const double cpu_ms = 1000.0 * (std::clock() - cpu_start) / CLOCKS_PER_SEC;
  return 100 * cpu_ms / millisecondsSince(start);
}

/// The most memory that the process has had resident since it started, or since the last
/// forgetPeak().
double peakRssMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) * 1024 / kMegabyte;
  }
  throw std::runtime_error("the memory peak cannot be read from /proc/self/status");
}

/// Starts the peak afresh from what is resident now, so that a round is measured on its own.
void forgetPeak() {
  if (!(std::ofstream("/proc/self/clear_refs") << "5" << std::flush)) {
    throw std::runtime_error("the memory peak cannot be started afresh");
  }
}

double dataMb() {
  double bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(BAKED_DATA_DIR)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes / kMegabyte;
}

void measure() {
  // What came before main() is known only by the processor time that it took.
  const double loading_ms = 1000.0 * std::clock() / CLOCKS_PER_SEC;
  const auto start = Clock::now();
  std::optional<HostedGame> game(std::in_place, kScreen);
  print("first_frame_ms", loading_ms + millisecondsSince(start));

  std::vector<double> taps, frames;
  const auto record = [&](HostedGame::Cause cause, double milliseconds) {
    const auto* room = game->player().find<Room>();
    const auto* scene = game->player().find<Scene>();
    if (cause == HostedGame::Cause::Tap) {
      if (room) taps.push_back(milliseconds);
    } else if ((room && room->zooming()) || (scene && scene->running())) {
      frames.push_back(milliseconds);
    }
  };
  // Only the first round is timed, so that the second one's memory is the game's alone.
  const auto play_round = [&](bool timed) {
    game->before_tap = [&] { game->host().renderer().pictures().waitUntilIdle(); };
    if (timed) game->on_picture = record;
    for (int episode : episodeNumbers()) game->playThrough(episode);
  };
  play_round(true);
  print("peak_rss_mb", peakRssMb());
  game.reset();
  forgetPeak();
  game.emplace(kScreen);  // The walkthroughs begin with nothing saved.
  play_round(false);
  print("peak_rss_second_round_mb", peakRssMb());
  print("view_change_p99_ms", percentile(taps, 0.99));
  print("frame_p99_ms", percentile(frames, 0.99));
  print("idle_cpu_percent", idleCpuPercent(*game));
  game.reset();
  print("bare_idle_cpu_percent", bareIdleCpuPercent());
  print("bare_picture_ms", barePictureMs());
  print("data_mb", dataMb());
}

}  // namespace
}  // namespace mirabont

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  try {
    mirabont::measure();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
  }
}
