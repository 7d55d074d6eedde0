#pragma once
// StoryScene: the story scene: a short briefing and the way back to the menu.
namespace engine {
class World;
}

namespace content {

class StoryScene {
public:
    static void Build(engine::World& world);
};

}  // namespace content
