/*
 * Binds two art class names to the C++ classes that drive them.
 */
#include "places/places.h"

#include "places/exit_door.h"

namespace mirabont {

void registerPlaces(ClipRegistry& registry) {
  registry.add<RunClip>("ドア04_玄関ドア_1289");
  registry.add<ExitDoorScene>("Scene_玄関ドア_705");
}

}  // namespace mirabont
