#pragma once
// LevelKit: how a built level gets its living and interactive things. The level builder
// lays out geometry and markers itself; soldiers, hostages, rescue goals, mission pickups
// and explosive props come from the content that owns them, through these factories. A factory left
// empty means that kind is skipped with a warning naming the level and the cell.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "content/levels/LevelMap.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct SoldierSpawn {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;                  // degrees; facing the middle of the level
    bool guard = false;                // stands watch instead of patrolling
    char route = 0;                    // route letter, for patrols
    std::vector<glm::vec3> waypoints;  // the route's loop, at floor height
    int difficulty = 1;                // 1-5, from the map
};

struct HostageSpawn {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees; facing its goal
    // The rescue goal nearest it, as the kit's rescueGoal made it (none without one).
    engine::SceneObject* goal = nullptr;
    glm::vec3 goalPosition{0.0f};
    char chain = 0;      // hostages of a chain are freed one after another; 0: alone
    int chainIndex = 0;  // its place in the chain, in reading order; 0 is freed first
    bool run = true;     // runs (or walks) to the goal
    int column = 0, row = 0;
};

struct LevelKit {
    std::function<void(engine::World&, engine::SceneObject& level, const SoldierSpawn&)> soldier;
    // Called once every other placement is built, in reading order.
    std::function<void(engine::World&, engine::SceneObject& level, const HostageSpawn&)> hostage;
    // The goal object hostages are led to.
    std::function<engine::SceneObject*(engine::World&, engine::SceneObject& level,
                                       const MapPlacement&)>
        rescueGoal;
    // Briefcase, File and Newspaper placements.
    std::function<void(engine::World&, engine::SceneObject& level, const MapPlacement&)> pickup;
    // Barrel and AmmoCrate placements: props that blow up.
    std::function<void(engine::World&, engine::SceneObject& level, const MapPlacement&)> explosive;
};

}  // namespace content
