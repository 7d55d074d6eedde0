#pragma once
// MissionTemplates: registers what the mission manager instantiates: the campaign's level
// templates (each mission's row names its map and its template, "Levels/Mission07"), the
// four target templates ("Targets/Rocket", "Targets/25mm", "Targets/Radar",
// "Targets/Truck", tagged "Explodeable"), the three collectibles ("Pickups/Birefcase
// Silver", "Pickups/File", "Pickups/Newspaper") and the rifle a dead soldier leaves
// ("Props/Dropped Rifle"). The levels' soldiers are the tactical soldiers, as hard as the
// map's difficulty says, with the game's gun drop; a patrolling soldier walks its route
// letter's points (patrol nodes under "Route <letter>" of the level).
#include <string>

namespace engine {
class World;
}

namespace content {

class MissionTemplates {
public:
    static void Register(engine::World& world);
    // Target template by kind: 0 rocket, 1 25 mm, 2 radar, 3 truck.
    static std::string TargetPath(int kind);
};

}  // namespace content
