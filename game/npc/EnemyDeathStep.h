#pragma once
// EnemyDeathStep: what the game adds to an enemy soldier's death, run once from the NPC
// framework's soldier-death hook while the soldier is still whole (its behaviour has
// stopped; the framework removes its object at the end of the frame and its body later),
// for every enemy soldier (any side but the player's):
//   1. "OnAIDeath" to the soldier's object (no receiver needed);
//   2. the count: in a mission one enemy fewer, and the kill that brings the count to
//      exactly 0 meets the enemy objective and reports to the mission manager; in survival
//      the wave manager counts it (MyWaveManager::CheckEnemiesStatus);
//   3. the gun drop (EnemyCharacterController), when the soldier has one;
//   4. its minimap marker goes at the end of the frame.
namespace framework {
class TacticalAgent;
}

namespace game {

class EnemyDeathStep {
public:
    static void Run(framework::TacticalAgent& soldier);
};

}  // namespace game
