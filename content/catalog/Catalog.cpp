#include "content/catalog/Catalog.h"

#include "content/npc/SoldierTemplates.h"
#include "content/player/PlayerRig.h"
#include "engine/core/World.h"

namespace content {

void Catalog::RegisterAll(engine::World& world) {
    // One line per content folder, in no particular order: registration only records
    // build functions; nothing is built until a scene loads.
    PlayerRig::Register(world);
    SoldierTemplates::Register(world);
}

}  // namespace content
