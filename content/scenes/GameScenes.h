#pragma once
// GameScenes: registers the scenes of the build by index and name: 0 "MainMenu", 1
// "Chapters" (the campaign missions), 3 "Story" (the story mission at night). Index 2,
// "Survival", comes with the survival mode.
namespace engine {
class World;
}

namespace content {

class GameScenes {
public:
    static void Register(engine::World& world);
};

}  // namespace content
