#include "content/catalog/Catalog.h"

#include "content/effects/EffectTemplates.h"
#include "content/hud/HudTemplate.h"
#include "content/menus/MenuTemplates.h"
#include "content/missions/MissionTemplates.h"
#include "content/npc/HostageTemplate.h"
#include "content/npc/SoldierTemplates.h"
#include "content/player/PlayerRig.h"
#include "content/scenes/GameScenes.h"
#include "content/story/StoryCompound.h"
#include "content/story/StoryHudTemplate.h"
#include "content/story/StoryRig.h"
#include "engine/core/World.h"

namespace content {

void Catalog::RegisterAll(engine::World& world) {
    // One line per content folder, in no particular order: registration only records
    // build functions; nothing is built until a scene loads.
    EffectTemplates::Register(world);
    GameScenes::Register(world);
    HostageTemplate::Register(world);
    HudTemplate::Register(world);
    MenuTemplates::Register(world);
    MissionTemplates::Register(world);
    PlayerRig::Register(world);
    SoldierTemplates::Register(world);
    StoryCompound::Register(world);
    StoryHudTemplate::Register(world);
    StoryRig::Register(world);
}

}  // namespace content
