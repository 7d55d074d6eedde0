#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

float CapsuleCollider::WorldRadius() const {
    glm::vec3 s = GetTransform().LossyScale();
    int a = static_cast<int>(direction);
    return glm::abs(radius) * shape_math::MaxAbs(s[(a + 1) % 3], s[(a + 2) % 3]);
}

float CapsuleCollider::WorldHalfSegment() const {
    float axisScale = glm::abs(GetTransform().LossyScale()[static_cast<int>(direction)]);
    return glm::max(0.0f, glm::abs(height) * axisScale * 0.5f - WorldRadius());
}

glm::vec3 CapsuleCollider::ClosestPoint(glm::vec3 worldPoint) const {
    return ToWorld(shape_math::ClosestOnCapsule(ToLocal(worldPoint), static_cast<int>(direction),
                                                WorldHalfSegment(), WorldRadius()));
}

void CapsuleCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                      std::vector<int>& indices) const {
    shape_math::AppendCapsule(vertices, indices, WorldCenter(), WorldRotation(),
                              static_cast<int>(direction), WorldHalfSegment(), WorldRadius());
}

Collider::ShapeKey CapsuleCollider::CurrentShapeKey() const {
    return {3, glm::vec3(WorldRadius(), WorldHalfSegment(), static_cast<float>(direction)),
            glm::vec3(0.0f), nullptr};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape() {
    float r = WorldRadius();
    if (r < 0.0005f) {
        Log::Warn("CapsuleCollider on {}: radius {} is degenerate; made 1 mm", Object().Path(),
                  radius);
        r = 0.0005f;
    }
    float segment = 2.0f * WorldHalfSegment();
    switch (direction) {
        case X:
            return std::make_unique<btCapsuleShapeX>(r, segment);
        case Z:
            return std::make_unique<btCapsuleShapeZ>(r, segment);
        case Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(r, segment);
}

}  // namespace engine
