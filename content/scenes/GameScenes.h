#pragma once
// GameScenes: registers the scenes of the build by index and name: 0 "MainMenu", 1
// "Chapters" (the campaign missions), 2 "Survival" (the waves), 3 "Story" (the story
// mission at night).
namespace engine {
class World;
}

namespace content {

class GameScenes {
public:
    static void Register(engine::World& world);
};

}  // namespace content
