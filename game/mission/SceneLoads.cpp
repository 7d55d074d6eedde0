/*
 * Loads a scene by name from a mission screen, behind a loading screen when the screen or the
 * scene has one; the timed way back to the menu ends in the same call.
 */
#include "game/mission/SceneLoads.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "framework/services/LoadingScreenLoader.h"

namespace game {

void SceneLoads::LoadBehindLoader(const engine::Component& from, std::string_view sceneName) {
    engine::World& world = from.GetWorld();
    auto* loader = from.Object().GetComponentInChildren<framework::LoadingScreenLoader>(true);
    if (!loader) loader = world.FindObjectOfType<framework::LoadingScreenLoader>(true);
    if (!loader) {
        engine::Log::Warn("{}: no loading-screen loader; loading '{}' directly",
                          from.Object().Path(), sceneName);
        world.LoadScene(sceneName);
        return;
    }
    // Both searches take in inactive objects, so the loader may be switched off and is activated
    // before it is asked to load.
    loader->Object().SetActive(true);
    loader->LoadScene(sceneName);
}

engine::Routine SceneLoads::MenuBehindPanel(const engine::Component& from,
                                            engine::Handle<engine::SceneObject> panel,
                                            double seconds) {
    if (panel) panel->SetActive(true);
    co_await engine::Wait::Seconds(seconds);
    // Tested again because the panel may have been destroyed during the wait.
    if (panel) panel->SetActive(false);
    LoadBehindLoader(from, "MainMenu");
}

}  // namespace game
