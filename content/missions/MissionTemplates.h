#pragma once
// MissionTemplates: registers what the mission manager instantiates: the campaign's level
// templates (each mission's row names its map and its template, "Levels/Mission07"), the
// four target templates ("Targets/Rocket", "Targets/25mm", "Targets/Radar",
// "Targets/Truck", tagged "Explodeable"), the three collectibles ("Pickups/Birefcase
// Silver", "Pickups/File", "Pickups/Newspaper") and the rifle a dead soldier leaves
// ("Props/Dropped Rifle"). The levels' soldiers are the tactical soldiers, as hard as the
// map's difficulty says, with the game's gun drop; a patrolling soldier walks its route
// letter's points (patrol nodes under "Route <letter>" of the level). A hostage (the
// hostage template) stands inside a rescue trigger (MoveTrigger) that sends it to the
// extraction point ("RescueGoal") nearest it; a chain's triggers open one after another.
#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class LevelMap;

class MissionTemplates {
public:
    static constexpr const char* kDroppedRifle = "Props/Dropped Rifle";

    static void Register(engine::World& world);
    // A level from a map, with the missions' soldiers, hostages, goals and collectibles.
    static engine::SceneObject& BuildLevel(engine::World& world, engine::SceneObject* parent,
                                           const LevelMap& map);
    // Target template by kind: 0 rocket, 1 25 mm, 2 radar, 3 truck.
    static std::string TargetPath(int kind);
};

}  // namespace content
