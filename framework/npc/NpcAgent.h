#pragma once
// NpcAgent: what every NPC agent offers the framework's NPC roles. The roster lists it and
// proposes targets from its faction and position; NpcVitals records hits and death on it;
// a spawn point configures it and starts it. The game's own agent and the tactical soldier
// (TacticalAgent) derive from it and add their behaviour.
//
// Hooks: none of its own; a derived agent calls JoinRoster() before its first frame (Start).
// Fields are per-character settings (set in the template) and state the roles read.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace framework {

class NpcRoster;
class NpcSpawnPoint;
class PatrolRoute;

class NpcAgent : public engine::Component {
public:
    // --- identity and perception, read by the roster's closest-target query ---
    // 1 is friendly to the player; 2 and 3 are hostile factions; any other value finds no
    // NPC enemies.
    int factionNum = 1;
    bool huntPlayer = false;   // goes for the player whatever else is near
    bool heardPlayer = false;  // has heard the player's gunfire: sneaking no longer hides
    float sneakRangeMod =
        0.4f;                // detection range factor for a crouching player (prone: 0.75 of it)
    float eyeHeight = 0.4f;  // metres above the position: where others aim
    // A prisoner of the other side: no NPC chooses it as a target until it is set free.
    bool captive = false;

    // --- recorded by NpcVitals on every hit ---
    double attackedTime = -16.0;      // game time of the last hit; long ago at first
    bool damaged = false;             // hit since the agent last gave up a fight
    bool playerAttacked = false;      // the player hurt this friendly agent: it fights back
    bool ignoreFriendlyFire = false;  // the player's hits never turn this friendly agent

    // --- set by the spawn point that created the agent, before it calls SpawnNPC ---
    bool spawned = false;
    engine::Handle<NpcSpawnPoint> spawnPoint;
    engine::Handle<PatrolRoute> patrolRoute;
    int firstWaypoint = 1;  // 1-based index into the route
    bool walkOnPatrol = true;
    bool standWatch = false;

    // The voice the death silences; empty when the agent has none.
    engine::Handle<engine::AudioSource> voice;

    // Restarts the behaviour in the mode the fields above now select.
    virtual void SpawnNPC() = 0;
    // Orders the agent to a position, running or walking.
    virtual void GoToPosition(glm::vec3 position, bool run) = 0;

    glm::vec3 Position() const;
    // Where others aim: the position raised by eyeHeight along the agent's up direction.
    glm::vec3 AimPoint() const;
    // Enabled on an active object and not being destroyed: a target others may choose.
    bool IsAlive() const;

    // Adds this agent to the roster on "NPC Manager"; nullptr (and a warning naming the
    // object) when the level has none.
    NpcRoster* JoinRoster();
};

}  // namespace framework
