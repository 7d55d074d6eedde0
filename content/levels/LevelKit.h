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

struct LevelKit {
    std::function<void(engine::World&, engine::SceneObject& level, const SoldierSpawn&)> soldier;
    std::function<void(engine::World&, engine::SceneObject& level, const MapPlacement&)> hostage;
    std::function<void(engine::World&, engine::SceneObject& level, const MapPlacement&)> rescueGoal;
    // Briefcase, File and Newspaper placements.
    std::function<void(engine::World&, engine::SceneObject& level, const MapPlacement&)> pickup;
    // Barrel and AmmoCrate placements: props that blow up.
    std::function<void(engine::World&, engine::SceneObject& level, const MapPlacement&)> explosive;
};

}  // namespace content
