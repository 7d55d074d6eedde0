#pragma once
// NpcSpawnPoint: creates NPC agents from a template at its own position. For each one it
// sets what the agent needs to know of its origin (the spawn point, the hunt flag when it
// hunts, spawned, the route and first waypoint, run to the first waypoint, no standing
// watch), restarts the agent with SpawnNPC, and sends it running to the first waypoint or,
// without one, to the player. It keeps the agents it made until they unregister (death),
// and can replace them after a delay.
//
// Hooks: Start (the first spawn, when spawnOnStart). Talks to the NpcAgent of each instance.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace framework {

class NpcAgent;
class PatrolRoute;

class NpcSpawnPoint : public engine::Component {
public:
    std::string npcTemplate;  // template path of the agent
    bool huntPlayer = false;
    engine::Handle<PatrolRoute> patrolRoute;
    int firstWaypoint = 1;  // 1-based
    bool spawnOnStart = true;
    int maxAlive = 1;           // agents of this point alive at once
    int totalSpawns = 1;        // agents it makes in all; -1: no limit
    float respawnDelay = 5.0f;  // seconds from a death to its replacement

    void Start() override;

    // Makes one agent now, unless `maxAlive` or `totalSpawns` says no; the new agent or
    // nullptr (a missing template or one without an NpcAgent is a warning naming both).
    NpcAgent* SpawnNPC();
    // The agent died (or left): it no longer counts as alive here.
    void Unregister(NpcAgent& agent);
    int AliveCount() const;
    int SpawnedCount() const { return spawned_; }

private:
    engine::Routine Replace();

    std::vector<engine::Handle<NpcAgent>> alive_;
    int spawned_ = 0;
};

}  // namespace framework
