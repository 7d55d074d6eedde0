/*
 * Sizes a sphere from its object's scale; the primitive and the Bullet shape both start from
 * WorldRadius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

float SphereCollider::WorldRadius() const {
    glm::vec3 s = glm::abs(GetTransform().LossyScale());
    // Absolute values admit mirrored scales: radius 0.5 under (1, -3, 2) gives 1.5.
    return glm::abs(radius) * glm::max(s.x, glm::max(s.y, s.z));
}

ConvexCollider::Primitive SphereCollider::WorldPrimitive() const {
    return Primitive::Capsule(1, 0.0f, WorldRadius());
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape() {
    return std::make_unique<btSphereShape>(BuildRadius("SphereCollider", WorldRadius(), radius));
}

}  // namespace engine
