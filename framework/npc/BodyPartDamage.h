#pragma once
// BodyPartDamage: a damage multiplier for one collider of an NPC (a head, an arm). Hits on
// the collider (direct calls, and weapon hits: it is a DamageReceiver) reach the NpcVitals
// above it scaled by `multiplier`, and the hit keeps the part's rigid body, if any, so the
// fallen body is pushed where it was struck.
//
// It does not answer the named message "Damage": a message sent upwards from the part
// reaches the NpcVitals above anyway, and answering too would count the hit twice.
//
// Hooks: OnCreate (checks for the vitals). Talks to the NpcVitals on its object or a parent.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "framework/damage/DamageReceiver.h"

namespace engine {
class Transform;
}

namespace framework {

class NpcVitals;

class BodyPartDamage : public engine::Component, public DamageReceiver {
public:
    float multiplier = 1.0f;

    void OnCreate() override;

    void ApplyDamage(float amount, glm::vec3 attackDirection, glm::vec3 attackerPosition,
                     engine::Transform* attacker, bool byPlayer, bool explosion,
                     float bodyForce = 0.0f);
    // An amount from nobody in particular.
    void Damage(float amount);
    void TakeDamage(const DamageInfo& info) override;

    NpcVitals* Vitals() const;
};

}  // namespace framework
