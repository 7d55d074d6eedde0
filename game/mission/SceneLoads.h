#pragma once
// SceneLoads: how a mission screen loads a scene by name: through the loading-screen
// loader inside the screen itself, else any loader in the scene (hidden ones included),
// else directly, with a warning that the content lacks one.
#include <string_view>

namespace engine {
class Component;
}

namespace game {

class SceneLoads {
public:
    static void LoadBehindLoader(const engine::Component& from, std::string_view sceneName);
};

}  // namespace game
