/*
 * Ties a collider's life in the physics world to its enabled state and derives the shape's pose
 * from the object's transform; PhysicsWorld sets physics_ on joining and clears it on leaving, so
 * OnDisable does nothing for a collider that was refused.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// Out of line: the Bullet types are complete here.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() {
    if (PhysicsWorld* physics = GetWorld().System<PhysicsWorld>()) physics->Add(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Remove(*this);
}

void Collider::SetStatic(bool on) {
    if (on == static_) return;
    static_ = on;
    // Placed again, as it stands now.
    if (PhysicsWorld* physics = physics_) {
        // Remove clears physics_, which is why the pointer was copied first.
        physics->Remove(*this);
        if (IsActiveAndEnabled()) physics->Add(*this);
    }
}

bool Collider::IsStaticGeometry() const {
    if (isTrigger || IsCharacterController()) return false;
    // In the world the attached body is the answer; outside it body_ is null, so the parents are
    // searched instead.
    if (InWorld()) return body_ == nullptr;
    return Object().GetComponentInParent<RigidBody>() == nullptr;
}

glm::vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

glm::quat Collider::WorldRotation() const {
    return GetTransform().Rotation();
}

glm::vec3 Collider::ToLocal(glm::vec3 worldPoint) const {
    return glm::inverse(WorldRotation()) * (worldPoint - WorldCenter());
}

glm::vec3 Collider::ToWorld(glm::vec3 localPoint) const {
    return WorldCenter() + WorldRotation() * localPoint;
}

}  // namespace engine
