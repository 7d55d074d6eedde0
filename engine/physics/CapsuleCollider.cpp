/*
 * Measures the capsule in world units from the object's scale and builds the Bullet shape for its
 * axis from the same measurements.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

float CapsuleCollider::WorldRadius() const {
    glm::vec3 s = GetTransform().LossyScale();
    int a = static_cast<int>(direction);
    // The modulo picks the two axes across the capsule: for Y (1) these are 2 and 0.
    return glm::abs(radius) * shape_math::MaxAbs(s[(a + 1) % 3], s[(a + 2) % 3]);
}

float CapsuleCollider::WorldHalfSegment() const {
    float axisScale = glm::abs(GetTransform().LossyScale()[static_cast<int>(direction)]);
    // Height 2 and radius 0.5 at scale 1 leave 0.5. When the caps fill the height, the clamp to 0
    // makes a sphere.
    return glm::max(0.0f, glm::abs(height) * axisScale * 0.5f - WorldRadius());
}

ConvexCollider::Primitive CapsuleCollider::WorldPrimitive() const {
    return Primitive::Capsule(static_cast<int>(direction), WorldHalfSegment(), WorldRadius());
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape() {
    const float r = BuildRadius("CapsuleCollider", WorldRadius(), radius);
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
