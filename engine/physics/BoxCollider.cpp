#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {
constexpr float kMinHalfExtent = 0.0005f;  // a flat box is still a valid shape
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    return glm::abs(size * GetTransform().LossyScale()) * 0.5f;
}

ConvexCollider::Primitive BoxCollider::WorldPrimitive() const {
    return Primitive::Box(WorldHalfExtents());
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape() {
    glm::vec3 h = WorldHalfExtents();
    if (glm::min(h.x, glm::min(h.y, h.z)) < kMinHalfExtent) {
        Log::Warn("BoxCollider on {}: size ({}, {}, {}) is degenerate; made at least 1 mm",
                  Object().Path(), size.x, size.y, size.z);
        h = glm::max(h, glm::vec3(kMinHalfExtent));
    }
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(h));
    // Bullet rounds a box's corners by its margin; keep it small for small boxes.
    box->setMargin(glm::min(0.04f, 0.2f * glm::min(h.x, glm::min(h.y, h.z))));
    return box;
}

}  // namespace engine
