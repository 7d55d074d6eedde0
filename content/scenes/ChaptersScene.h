#pragma once
// ChaptersScene: the mission scene: the mission manager (tagged "GameManager") with the 20 levels
// and the four targets, the player rig, the HUD, the NPC manager, the environment and the loading
// panel. Building it registers the game's hooks with the frameworks.
namespace engine {
class World;
}

namespace content {

class ChaptersScene {
public:
    static void Build(engine::World& world);
};

}  // namespace content
