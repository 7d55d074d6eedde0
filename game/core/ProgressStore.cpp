/*
 * Fetches the settings store from a component's world and ends the program when there is none, so
 * callers get a valid reference without checking.
 */
#include "game/core/ProgressStore.h"

#include <cassert>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

engine::SettingsStore& ProgressStore::Of(const engine::Component& component) {
    engine::SettingsStore* store = component.GetWorld().System<engine::SettingsStore>();
    if (!store) {
        engine::Log::Error("{}: the world has no settings store; progress cannot be kept",
                           component.TypeName());
        assert(false && "the host adds the settings store");
        // Builds with NDEBUG drop the assert, so abort is what stops them before the null
        // dereference.
        std::abort();
    }
    return *store;
}

}  // namespace game
