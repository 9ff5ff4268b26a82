/*
 * Assembles the game by filling one registry with the classes of the shell, engine, places, hints
 * and episodes, and then opening the root clip on the stage.
 */
#include "game/game.h"

#include "app/shell.h"
#include "engine/engine.h"
#include "episodes/ep1/episode.h"
#include "episodes/ep2/episode.h"
#include "episodes/ep3/episode.h"
#include "episodes/ep4/episode.h"
#include "episodes/ep5/episode.h"
#include "episodes/ep6/episode.h"
#include "hints/hint_controller.h"
#include "places/places.h"

namespace mirabont {

// The registry is declared before the stage in the class, so it already exists when the stage
// receives it.
Game::Game(const ArtLibrary& library, const Platform& platform, Stage::ErrorHandler on_error)
    : stage_(library, registry_, std::move(on_error)) {
  registerShell(registry_, platform);
  registerEngine(registry_);
  registerPlaces(registry_);
  registerHints(registry_);

  ep1::registerEpisode(registry_);
  ep2::registerEpisode(registry_);
  ep3::registerEpisode(registry_);
  ep4::registerEpisode(registry_);
  ep5::registerEpisode(registry_);
  ep6::registerEpisode(registry_);

  // Opened last, when all the classes above are registered.
  stage_.open("AppRoot");
}

}  // namespace mirabont
