#pragma once
// SceneLoads: how a mission screen loads a scene by name: through the loading-screen
// loader inside the screen itself, else any loader in the scene (hidden ones included),
// else directly, with a warning that the content lacks one.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Component;
}

namespace game {

class SceneLoads {
public:
    static void LoadBehindLoader(const engine::Component& from, std::string_view sceneName);
    // The screens' way back to the menu: shows `panel` for `seconds` of game time, hides
    // it and loads "MainMenu". Started by `from`, so it ends with that screen.
    static engine::Routine MenuBehindPanel(const engine::Component& from,
                                           engine::Handle<engine::SceneObject> panel,
                                           double seconds);
};

}  // namespace game
