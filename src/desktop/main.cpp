/*
 * Reads the options, opens the desktop, and runs one game on its stage until the run ends. A
 * failure, whether returned or thrown, becomes one line on stderr and a failing exit code.
 */
#include <cstdio>
#include <cstdlib>

#include "desktop/desktop.h"
#include "desktop/report.h"
#include "game/game.h"

namespace mirabont {
namespace {

int fail(const std::string& why) {
  report(why);
  return EXIT_FAILURE;
}

int play(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) return fail(options.error());
  if (options->help) {
    std::fputs(options->help->c_str(), stdout);
    return EXIT_SUCCESS;
  }

  const auto opened = Desktop::open(*options);
  if (!opened) return fail(opened.error());
  Desktop& desktop = **opened;
  // Declared after the desktop, so it is destroyed first.
  Game game(desktop.library(), desktop.platform(), reportBreach);
  desktop.host(game.stage())->run();
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace mirabont

int main(int argc, char** argv) {
  try {
    return mirabont::play(argc, argv);
  } catch (const std::exception& error) {
    return mirabont::fail(error.what());
  }
}
