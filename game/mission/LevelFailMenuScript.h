#pragma once
// LevelFailMenuScript: the fail screen ("Menus/LevelFailMenu", root tagged "FailedMenu"),
// opened when the player dies or a hostage is killed, in a mission or a survival run.
// Restart reloads the scene being played; Menu returns to the menu scene after its
// loading panel showed for 2 seconds.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game {

class LevelFailMenuScript : public engine::Component {
public:
    engine::Handle<engine::SceneObject> loadingPanel;

    static constexpr double kMenuLoadingSeconds = 2.0;

    void Restart();
    void Menu();
};

}  // namespace game
