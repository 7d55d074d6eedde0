#pragma once
// MainMenuScene: the menu scene: the camera, the audio manager with the game's named sounds, and
// the start-up that opens the first screen.
namespace engine {
class World;
}

namespace content {

class MainMenuScene {
public:
    static void Build(engine::World& world);
};

}  // namespace content
