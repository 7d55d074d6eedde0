/*
 * Switches menu panels by activating the requested one and deactivating the others, and starts the
 * gameplay scene after a timed loading panel. The load runs as a named routine, so it can be
 * restarted.
 */
#include "framework/services/MenuPanelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "framework/services/LoadingScreenLoader.h"

namespace framework {

void MenuPanelManager::ShowMainMenuPanel() {
    ShowPanel(mainMenuPanel.Get());
}

void MenuPanelManager::ShowPanel(engine::SceneObject* panel) {
    if (!panel) {
        engine::Log::Warn("menu panels {}: no panel to show", Object().Path());
        return;
    }
    // The requested panel is skipped here, so it is not switched off and on again when already
    // showing.
    for (const auto& other : otherPanels) {
        if (other && other.Get() != panel) other->SetActive(false);
    }
    if (mainMenuPanel && mainMenuPanel.Get() != panel) mainMenuPanel->SetActive(false);
    panel->SetActive(true);
}

void MenuPanelManager::LoadGameplayScene() {
    if (gameplayScene.empty()) {
        engine::Log::Warn("menu panels {}: no gameplay scene set", Object().Path());
        return;
    }
    // A repeated request restarts the wait instead of running two loads side by side.
    StopRoutine("LoadAfterPanel");
    StartRoutine("LoadAfterPanel", LoadAfterPanel());
}

engine::Routine MenuPanelManager::LoadAfterPanel() {
    if (loadingPanel) loadingPanel->SetActive(true);
    co_await engine::Wait::RealSeconds(loadingPanelSeconds);
    if (LoadingScreenLoader* screen = loader.Get()) {
        screen->Object().SetActive(true);
        // Success ends the routine with the loading panel still up; a refused load falls through
        // to hide it.
        if (screen->LoadScene(gameplayScene)) co_return;
    } else if (GetWorld().LoadScene(gameplayScene)) {
        co_return;
    }
    // No such scene: the menu stays usable.
    if (loadingPanel) loadingPanel->SetActive(false);
}

}  // namespace framework
