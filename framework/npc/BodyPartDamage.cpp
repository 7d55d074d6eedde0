/*
 * Scales damage for one body part and hands it to the NpcVitals on its object or above. TakeDamage
 * unpacks a DamageInfo and Damage fills in neutral values; both end in ApplyDamage, the one place
 * where the multiplier is applied, so it counts once. The vitals are looked up on each call rather
 * than stored, and a hit that finds none is dropped.
 */
#include "framework/npc/BodyPartDamage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "framework/npc/NpcVitals.h"

namespace framework {

void BodyPartDamage::OnCreate() {
    if (!Vitals())
        engine::Log::Warn("BodyPartDamage on {}: no NpcVitals on it or above; hits are lost",
                          Object().Path());
}

NpcVitals* BodyPartDamage::Vitals() const {
    return Object().GetComponentInParent<NpcVitals>();
}

void BodyPartDamage::ApplyDamage(float amount, glm::vec3 attackDirection,
                                 glm::vec3 attackerPosition, engine::Transform* attacker,
                                 bool byPlayer, bool explosion, float bodyForce) {
    NpcVitals* vitals = Vitals();
    if (!vitals) return;
    // Stays null when the part has no collider; the damage still goes through.
    engine::RigidBody* body = nullptr;
    if (auto* collider = Object().GetComponent<engine::Collider>())
        body = collider->AttachedRigidBody();
    vitals->ApplyDamage(amount * multiplier, attackDirection, attackerPosition, attacker, byPlayer,
                        explosion, body, bodyForce);
}

void BodyPartDamage::TakeDamage(const DamageInfo& info) {
    NpcDamage d = NpcDamage::From(info);
    ApplyDamage(d.amount, d.attackDirection, d.attackerPosition, d.attacker, d.byPlayer,
                d.explosion, d.bodyForce);
}

void BodyPartDamage::Damage(float amount) {
    ApplyDamage(amount, glm::vec3(0.0f), GetTransform().Position(), nullptr, false, false);
}

}  // namespace framework
