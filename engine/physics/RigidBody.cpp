/*
 * Passes velocities, forces and wake-ups to a Bullet body, and finds the nearest point over the
 * child colliders. OnEnable and OnDisable hand the component to PhysicsWorld, a friend that can
 * reach the private state used here. Reads fall back to zero or the transform's position without a
 * Bullet body or colliders, while writes are dropped for a missing or kinematic body. An explosion
 * takes its strength from ClosestPoint and pushes through AddForce.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

// Out of line: the Bullet types are complete here.
RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    if (PhysicsWorld* physics = GetWorld().System<PhysicsWorld>()) physics->Add(*this);
}

void RigidBody::OnDisable() {
    if (physics_) physics_->Remove(*this);
}

glm::vec3 RigidBody::Velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
    if (!body_ || isKinematic) return;
    body_->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so without this wake the new velocity would have no
    // effect yet.
    body_->activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
    if (!body_ || isKinematic) return;
    body_->setAngularVelocity(ToBt(velocity));
    body_->activate(true);
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!physics_ || !body_ || isKinematic) return;
    // A mass set this frame must count for an impulse given this frame.
    if (mass != appliedMass_ || isKinematic != appliedKinematic_)
        physics_->ApplyBodySettings(*this);
    // Bullet stores an immovable body's inverse mass as 0; the test avoids dividing by it.
    const float bodyMass = body_->getInvMass() > 0 ? 1.0f / body_->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels that: acceleration
            // 3 on mass 2 is force 6.
            body_->applyCentralForce(ToBt(force * bodyMass));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force));
            break;
    }
    body_->activate(true);
}

void RigidBody::AddExplosionForce(float power, glm::vec3 centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // Written as a negation so that a NaN radius is rejected too.
    if (!(radius > 0)) return;
    const float d = glm::length(ClosestPoint(centre) - centre);
    if (d > radius) return;
    // Power 100, radius 5 and d 2 give 60.
    const float magnitude = power * (1.0f - d / radius);
    const glm::vec3 lowered = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 direction = GetTransform().Position() - lowered;
    const float len = glm::length(direction);
    direction = len > 1e-6f ? direction / len : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * magnitude, mode);
}

glm::vec3 RigidBody::ClosestPoint(glm::vec3 worldPoint) const {
    if (children_.empty()) return GetTransform().Position();
    glm::vec3 best = children_.front()->ClosestPoint(worldPoint);
    float bestDistance = glm::dot(best - worldPoint, best - worldPoint);
    for (std::size_t i = 1; i < children_.size(); ++i) {
        glm::vec3 p = children_[i]->ClosestPoint(worldPoint);
        float d = glm::dot(p - worldPoint, p - worldPoint);
        // Squared distances order the same as real ones; on a tie the earlier collider's point
        // stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

bool RigidBody::IsSleeping() const {
    // The flag is tested first, so a body outside the simulation reports false.
    return simulated_ && !body_->isActive();
}

void RigidBody::WakeUp() {
    if (body_ && !isKinematic) body_->activate(true);
}

}  // namespace engine
