#pragma once
// NpcVitals: an NPC's hit points and death. Weapons and blasts (it is a DamageReceiver),
// body parts (BodyPartDamage) and the named message "Damage" hit it. Each hit is handed to
// the game's onNpcHit hook (NpcHooks), then recorded on the agent: when, that it was hit, and
// whether the player turned a friendly agent against itself. When the hit points run out it
// dies, once: the voice stops, the minimap marker goes, the agent leaves the roster and its
// spawn point, its navigation and every routine stop, the living character is removed and
// its model is left as a body that falls; the game's afterNpcDeath hook runs 2 seconds later.
//
// Hooks: OnCreate (registers "Damage"). Talks to the NpcAgent, NavAgent and AudioSource on
// its object, the NpcRoster, NpcSpawnPoint and NpcHooks.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/npc/NpcDamage.h"

namespace engine {
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine

namespace framework {

class NpcVitals : public engine::Component, public DamageReceiver {
public:
    static constexpr float kAfterDeathDelay = 2.0f;  // seconds from death to afterNpcDeath

    float hitPoints = 100.0f;
    float bodyRemovalDelay = 30.0f;  // seconds the fallen body stays
    float bodyMass = 70.0f;          // kg, of the fallen body
    // The character's visible model, left behind as the body; the child named "Model"
    // when empty. Without one the character simply goes.
    engine::Handle<engine::SceneObject> model;

    void OnCreate() override;

    // One hit. `attacker` may be none (a fall, a blast of unknown origin); `hitBody` is the
    // body part hit, if it has a rigid body, and `bodyForce` the push for it. Ignored once
    // dead or when `amount` is not positive.
    void ApplyDamage(float amount, glm::vec3 attackDirection, glm::vec3 attackerPosition,
                     engine::Transform* attacker, bool byPlayer, bool explosion,
                     engine::RigidBody* hitBody = nullptr, float bodyForce = 0.0f);
    void ApplyDamage(const NpcDamage& damage);
    // The named message "Damage" and plain callers: an amount from nobody in particular.
    void Damage(float amount);
    void TakeDamage(const DamageInfo& info) override;

    // Takes the character's minimap marker away (used at death, and by the game when it
    // removes a character itself).
    void RemoveMinimapMarker();

    bool IsDead() const { return dead_; }

private:
    void Die(const NpcDamage& killingBlow);

    bool dead_ = false;
};

}  // namespace framework
