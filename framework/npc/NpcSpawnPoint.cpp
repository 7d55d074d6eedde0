/*
 * Turns a template into live agents under two limits: how many are alive now and how many were
 * ever made. SpawnNPC fills in the new agent's fields, restarts the agent so that it works from
 * them, then gives it a first order. Unregister drops the handle of an agent that died and may
 * start Replace, which waits and goes through SpawnNPC again, so both limits are tested anew.
 */
#include "framework/npc/NpcSpawnPoint.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "framework/npc/NpcAgent.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/PatrolRoute.h"

namespace framework {

void NpcSpawnPoint::Start() {
    if (spawnOnStart) SpawnNPC();
}

int NpcSpawnPoint::AliveCount() const {
    return static_cast<int>(std::count_if(alive_.begin(), alive_.end(), [](const auto& h) {
        return h && !h->Object().IsDestroying();
    }));
}

NpcAgent* NpcSpawnPoint::SpawnNPC() {
    if (AliveCount() >= maxAlive) return nullptr;
    if (totalSpawns >= 0 && spawned_ >= totalSpawns) return nullptr;
    engine::World& world = GetWorld();
    engine::SceneObject* instance =
        world.Instantiate(npcTemplate, GetTransform().Position(), GetTransform().Rotation());
    if (!instance) {
        engine::Log::Warn("NpcSpawnPoint on {}: no template \"{}\"; nothing spawned",
                          Object().Path(), npcTemplate);
        return nullptr;
    }
    NpcAgent* agent = instance->GetComponent<NpcAgent>();
    if (!agent) {
        engine::Log::Warn("NpcSpawnPoint on {}: template \"{}\" has no NPC agent on its root",
                          Object().Path(), npcTemplate);
        world.Destroy(instance);
        return nullptr;
    }
    // Counted only once the agent is found, so a bad template does not use up totalSpawns.
    ++spawned_;
    std::erase_if(alive_, [](const auto& h) { return !h; });
    alive_.emplace_back(agent);

    agent->spawnPoint = this;
    if (huntPlayer) agent->huntPlayer = true;
    agent->spawned = true;
    agent->patrolRoute = patrolRoute;
    agent->firstWaypoint = firstWaypoint;
    agent->walkOnPatrol = false;
    agent->standWatch = false;
    // Has to follow the assignments above: a TacticalAgent, for one, reads firstWaypoint here.
    agent->SpawnNPC();

    const PatrolRoute* route = patrolRoute.Get();
    // firstWaypoint counts from 1 and Waypoint from 0, so 1 asks for index 0. A value of 0 asks
    // for -1, gets nullptr and falls through to the player.
    if (engine::SceneObject* w = route ? route->Waypoint(firstWaypoint - 1) : nullptr) {
        agent->GoToPosition(w->transform.Position(), true);
    } else if (NpcRoster* roster = NpcRoster::Find(world)) {
        if (auto player = roster->Player()) agent->GoToPosition(player->position, true);
    }
    return agent;
}

void NpcSpawnPoint::Unregister(NpcAgent& agent) {
    const auto before = alive_.size();
    std::erase_if(alive_, [&](const auto& h) { return !h || h.Get() == &agent; });
    // An unchanged list means the agent was not in it, so a second call for the same death starts
    // no second replacement.
    if (alive_.size() == before) return;
    const bool more = totalSpawns < 0 || spawned_ < totalSpawns;
    if (more && respawnDelay >= 0.0f && IsActiveAndEnabled()) StartRoutine(Replace());
}

engine::Routine NpcSpawnPoint::Replace() {
    co_await engine::Wait::Seconds(respawnDelay);
    SpawnNPC();
}

}  // namespace framework
