#pragma once
// NpcDamage: one hit on an NPC, as NpcVitals takes it and as the game's hit hook sees it.
// Pointers are valid for the call only.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "framework/damage/DamageReceiver.h"

namespace engine {
class RigidBody;
}

namespace framework {

struct NpcDamage {
    // Push on the body from a receiver hit, which carries no force of its own: a round, a
    // blast. N s.
    static constexpr float kShotForce = 3.0f;
    static constexpr float kBlastForce = 25.0f;

    float amount = 0.0f;
    glm::vec3 attackDirection{0.0f};  // the way the hit travelled; zero for a blast
    glm::vec3 attackerPosition{0.0f};
    engine::Transform* attacker = nullptr;  // who or what hit; may be none
    bool byPlayer = false;
    bool explosion = false;
    engine::RigidBody* hitBody = nullptr;  // the body part that was hit, if it has one
    float bodyForce = 0.0f;                // push for that body (and the fallen body), N s

    // A weapon's or a blast's hit as the DamageReceiver interface carries it. A blast
    // without a direction pushes away from its centre.
    static NpcDamage From(const DamageInfo& info) {
        NpcDamage d;
        d.amount = info.amount;
        d.attackDirection = info.direction;
        if (info.explosion && glm::length(d.attackDirection) < 1e-4f &&
            glm::length(info.point - info.origin) > 1e-4f)
            d.attackDirection = glm::normalize(info.point - info.origin);
        d.attackerPosition = info.origin;
        d.attacker = info.attacker ? &info.attacker->transform : nullptr;
        d.byPlayer = info.byPlayer;
        d.explosion = info.explosion;
        d.bodyForce = info.explosion ? kBlastForce : kShotForce;
        return d;
    }
};

}  // namespace framework
