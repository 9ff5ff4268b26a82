/*
 * Ties the shared bars and the pick-up effect to the names under which the registry keeps them.
 */
#include "engine/engine.h"

#include "engine/inventory_bar.h"
#include "engine/key_item_bar.h"

namespace mirabont {

void registerEngine(ClipRegistry& registry) {
  registry.add<CloseUpInventoryBar>("メニュー本体_1164");
  registry.add<ZoomingKeyItemBar>("キーアイテム本体_1141");
  registry.add<PickUpEffect>("KeyitemGet");
}

}  // namespace mirabont
