#pragma once
// SurvivalScene: scene 2, "Survival": the arena (the level map "survival.map", its
// "EnemySpawner" points round the edges), the player rig at the arena's player spawner in
// the middle, the HUD, the NPC manager, the environment, the loading panels, the survival
// manager (tagged "GameManagerSurvival") and the wave manager, whose soldiers are the
// template "NPC/Survival Soldier": an enemy soldier that knows where the player is and
// hunts them, and leaves its rifle ("Props/Survival Rifle") as an ammunition pickup when it
// falls. Building it registers the game's hooks with the frameworks.
namespace engine {
class World;
}

namespace content {

class SurvivalScene {
public:
    static constexpr const char* kEnemy = "NPC/Survival Soldier";
    static constexpr const char* kRifle = "Props/Survival Rifle";
    static constexpr int kFirstWave = 3;

    // The scene (index 2) and the templates of its soldier and the rifle it drops.
    static void Register(engine::World& world);
    static void Build(engine::World& world);
};

}  // namespace content
