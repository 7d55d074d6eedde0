/*
 * Holds a prop in place with a kinematic body, subtracts damage from its hit points and frees the
 * body on the hit that uses them up. Both damage entry points end in Hit, and fallen_ lets the
 * release happen once.
 */
#include "framework/props/FallingProp.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace framework {

void FallingProp::OnCreate() {
    On("Damage", &FallingProp::ApplyDamage);
    if (auto* body = Object().GetComponent<engine::RigidBody>()) body->isKinematic = true;
}

void FallingProp::ApplyDamage(float amount) {
    Hit(amount, glm::vec3(0.0f));
}

void FallingProp::TakeDamage(const DamageInfo& info) {
    glm::vec3 direction = info.direction;
    // With the blast origin on the hit point there is no direction to normalize, so info.direction
    // stays in use.
    if (info.explosion && glm::length(info.point - info.origin) > 1e-4f)
        direction = glm::normalize(info.point - info.origin);
    Hit(info.amount, direction);
}

void FallingProp::Hit(float amount, glm::vec3 direction) {
    if (fallen_ || amount <= 0.0f) return;
    hitPoints -= amount;
    if (hitPoints <= 0.0f) Fall(direction);
}

void FallingProp::Fall(glm::vec3 direction) {
    if (fallen_) return;
    fallen_ = true;
    if (auto* body = Object().GetComponent<engine::RigidBody>()) {
        body->isKinematic = false;
        body->useGravity = true;
        body->WakeUp();
        // The mass factor makes the speed gained independent of weight: push 4 adds 4 m/s to a 10
        // kg or a 200 kg body.
        if (glm::length(direction) > 1e-4f)
            body->AddForce(glm::normalize(direction) * push * body->mass,
                           engine::ForceMode::Impulse);
    }
    if (removeAfter > 0.0f) GetWorld().Destroy(&Object(), removeAfter);
}

}  // namespace framework
