#pragma once
// StoryScene: the story scene (build index 3): the night compound, the story's player on the
// lightweight weapon set at the spawner outside the south wall, the NPC roster, the story HUD,
// a canvas with the loading panel the ends show, and the StoryManager (tagged
// "StoryManager") with the objective's words.
namespace engine {
class World;
}

namespace content {

class StoryScene {
public:
    static void Build(engine::World& world);
};

}  // namespace content
