#pragma once
// MenuPanelManager: a menu made of panels of which one shows at a time. It shows its main
// menu panel (hiding its other panels) and loads the gameplay scene behind its loading
// panel: the panel shows for a moment, then the scene loads, through the loading-screen
// loader when one is set, else directly. Hooks: none besides the load routine; waits in
// real time, so it works from a paused game.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace framework {

class LoadingScreenLoader;

class MenuPanelManager : public engine::Component {
public:
    // Editor.
    engine::Handle<engine::SceneObject> mainMenuPanel;
    std::vector<engine::Handle<engine::SceneObject>> otherPanels;  // hidden by the main one
    engine::Handle<engine::SceneObject> loadingPanel;
    engine::Handle<LoadingScreenLoader> loader;  // optional
    std::string gameplayScene;
    float loadingPanelSeconds = 1.0f;  // real seconds the loading panel shows first

    void ShowMainMenuPanel();
    // Shows `panel`, one of the other panels, and hides the rest (the main one included).
    void ShowPanel(engine::SceneObject* panel);
    void LoadGameplayScene();

private:
    engine::Routine LoadAfterPanel();
};

}  // namespace framework
