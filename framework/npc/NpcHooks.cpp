/*
 * Looks up the world's hook set, which Of adds when absent and Find does not, and lets Clear empty
 * all four callbacks.
 */
#include "framework/npc/NpcHooks.h"

#include "engine/core/World.h"

namespace framework {

NpcHooks& NpcHooks::Of(engine::World& world) {
    if (NpcHooks* hooks = world.System<NpcHooks>()) return *hooks;
    return world.AddSystem<NpcHooks>();
}

NpcHooks* NpcHooks::Find(const engine::World& world) {
    return world.System<NpcHooks>();
}

void NpcHooks::Clear() {
    onNpcHit = nullptr;
    afterNpcDeath = nullptr;
    onSoldierDeath = nullptr;
    onPlayerHitFrom = nullptr;
}

}  // namespace framework
