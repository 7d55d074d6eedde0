/*
 * Takes a character from a hit to a body on the ground. The other ways in all build an NpcDamage
 * and end in the ApplyDamage that takes one, which subtracts the amount, tells the hook, marks the
 * agent and calls Die at zero. Die undoes the agent's registrations, passes the model to
 * NpcRemains and destroys the object last, since the earlier steps still need it.
 */
#include "framework/npc/NpcVitals.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "framework/npc/NpcAgent.h"
#include "framework/npc/NpcHooks.h"
#include "framework/npc/NpcRemains.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/NpcSpawnPoint.h"
#include "framework/services/MinimapMarker.h"

namespace framework {

void NpcVitals::OnCreate() {
    On("Damage", &NpcVitals::Damage);
}

void NpcVitals::ApplyDamage(float amount, glm::vec3 attackDirection, glm::vec3 attackerPosition,
                            engine::Transform* attacker, bool byPlayer, bool explosion,
                            engine::RigidBody* hitBody, float bodyForce) {
    ApplyDamage(NpcDamage{amount, attackDirection, attackerPosition, attacker, byPlayer, explosion,
                          hitBody, bodyForce});
}

void NpcVitals::ApplyDamage(const NpcDamage& damage) {
    // Written as a negated test so that NaN is turned away too; `amount <= 0` would let it
    // through.
    if (dead_ || !(damage.amount > 0.0f)) return;
    hitPoints -= damage.amount;
    // The game sees the agent as it was before this hit (`damaged` still false on a first
    // hit, when it may turn the agent on the attacker); the hit is recorded after.
    if (NpcHooks* hooks = NpcHooks::Find(GetWorld()); hooks && hooks->onNpcHit)
        hooks->onNpcHit(*this, damage);
    if (NpcAgent* agent = Object().GetComponent<NpcAgent>()) {
        agent->attackedTime = Time().GameTime();
        agent->damaged = true;
        if (damage.byPlayer && agent->factionNum == 1 && !agent->ignoreFriendlyFire)
            agent->playerAttacked = true;
    }
    // The hook above is handed this object and may damage it in turn, so dead_ is asked again;
    // otherwise Die could run twice.
    if (hitPoints <= 0.0f && !dead_) Die(damage);
}

void NpcVitals::Damage(float amount) {
    ApplyDamage(NpcDamage{amount, glm::vec3(0.0f), GetTransform().Position(), nullptr, false, false,
                          nullptr, 0.0f});
}

void NpcVitals::TakeDamage(const DamageInfo& info) {
    ApplyDamage(NpcDamage::From(info));
}

void NpcVitals::RemoveMinimapMarker() {
    if (auto* marker = Object().GetComponentInChildren<MinimapMarker>(true))
        marker->RemoveMarker(false);
}

void NpcVitals::Die(const NpcDamage& killingBlow) {
    // Set before anything else, so a hit that arrives during the steps below is ignored.
    dead_ = true;
    engine::World& world = GetWorld();
    NpcAgent* agent = Object().GetComponent<NpcAgent>();

    if (agent && agent->voice) agent->voice->Stop();
    RemoveMinimapMarker();

    if (agent) {
        if (NpcRoster* roster = NpcRoster::Find(world)) roster->UnregisterNPC(*agent);
        if (NpcSpawnPoint* spawn = agent->spawnPoint.Get()) spawn->Unregister(*agent);
    }
    if (auto* nav = Object().GetComponent<engine::NavAgent>()) nav->Stop();
    if (agent) {
        agent->StopAllRoutines();
        agent->SetEnabled(false);  // others now treat it as gone
    }

    // The late call rides on the remains: this character is destroyed at the end of the
    // frame. Without a model an empty object carries it.
    NpcRemains::Settings remains;
    glm::vec3 direction = killingBlow.attackDirection;
    // A zero vector, as Damage passes, stays as it is: normalizing it would give NaN. The push is
    // then zero.
    if (glm::length(direction) > 1e-4f) direction = glm::normalize(direction);
    remains.push = direction * killingBlow.bodyForce;
    remains.mass = bodyMass;
    remains.removalDelay = bodyRemovalDelay;
    if (NpcHooks* hooks = NpcHooks::Find(world); hooks && hooks->afterNpcDeath) {
        // Captures the world and not this object, which is gone when the call runs. The hook is
        // looked up again then, as it may have been removed meanwhile.
        remains.later = [&world] {
            if (NpcHooks* h = NpcHooks::Find(world); h && h->afterNpcDeath) h->afterNpcDeath();
        };
        remains.laterDelay = kAfterDeathDelay;
    }
    engine::SceneObject* body = model.Get();
    if (!body) body = Object().FindChild("Model");
    if (body && !body->IsDestroying()) {
        // Comes before Destroy below, or a model that is a child of this object would go with it.
        NpcRemains::Leave(*body, std::move(remains));
    } else if (remains.later) {
        engine::SceneObject& carrier = world.CreateObject(Object().Name() + " (remains)");
        engine::World::Batch batch(world);
        remains.removalDelay = kAfterDeathDelay;
        carrier.AddComponent<NpcRemains>().settings = std::move(remains);
    }
    world.Destroy(&Object());
}

}  // namespace framework
