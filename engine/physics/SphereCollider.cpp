#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

float SphereCollider::WorldRadius() const {
    glm::vec3 s = glm::abs(GetTransform().LossyScale());
    return glm::abs(radius) * glm::max(s.x, glm::max(s.y, s.z));
}

glm::vec3 SphereCollider::ClosestPoint(glm::vec3 worldPoint) const {
    return ToWorld(shape_math::ClosestOnCapsule(ToLocal(worldPoint), 1, 0.0f, WorldRadius()));
}

void SphereCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                     std::vector<int>& indices) const {
    shape_math::AppendCapsule(vertices, indices, WorldCenter(), WorldRotation(), 1, 0.0f,
                              WorldRadius());
}

Collider::ShapeKey SphereCollider::CurrentShapeKey() const {
    return {2, glm::vec3(WorldRadius(), 0.0f, 0.0f), glm::vec3(0.0f), nullptr};
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape() {
    float r = WorldRadius();
    if (r < 0.0005f) {
        Log::Warn("SphereCollider on {}: radius {} is degenerate; made 1 mm", Object().Path(),
                  radius);
        r = 0.0005f;
    }
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
