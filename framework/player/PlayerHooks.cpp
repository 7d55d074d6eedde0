/*
 * Looks the hooks up among the world's systems; Of adds a missing set, while Find leaves the world
 * as it is.
 */
#include "framework/player/PlayerHooks.h"

#include "engine/core/World.h"

namespace framework {

PlayerHooks& PlayerHooks::Of(engine::World& world) {
    if (PlayerHooks* hooks = world.System<PlayerHooks>()) return *hooks;
    return world.AddSystem<PlayerHooks>();
}

PlayerHooks* PlayerHooks::Find(const engine::World& world) {
    return world.System<PlayerHooks>();
}

void PlayerHooks::Clear() {
    *this = PlayerHooks();
}

}  // namespace framework
