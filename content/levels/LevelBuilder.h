#pragma once
// LevelBuilder: turns a LevelMap into scene objects under one root: a floor, walls merged
// into as few boxes as the grid allows (fewer colliders, a cleaner navigation mesh),
// crates and low cover, invisible boundary walls, the spawner markers the mission manager
// looks for by tag ("PlayerSpawner", "RocketSpawner", "25mmSpawner", "RadarSpawner",
// "TruckSpawner"; survival's wave manager: "EnemySpawner"), and, through the LevelKit, soldiers,
// rescue goals, pickups and, last, the hostages, each with the goal nearest it and its place in
// its chain. Geometry is static, on layer 0; the root carries the level's navigation mesh surface.
#include <string>

#include "content/levels/LevelKit.h"
#include "content/levels/LevelMap.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class LevelBuilder {
public:
    // Target spawners stand this high above the floor: a target's position is its middle,
    // where its blast comes from, so the blast's line of sight does not run along the floor.
    static constexpr float kTargetSpawnHeight = 1.0f;

    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent,
                                      const LevelMap& map, const LevelKit& kit);
    // The tag of a target or enemy spawner kind; empty for other kinds.
    static std::string SpawnerTag(MapKind kind);
};

}  // namespace content
