#pragma once
// BoxCollider: a box of `size` (full extents, local units) centred on `center`, turned
// with its object. See Collider for how colliders join the physics world.
#include "engine/physics/ConvexCollider.h"

namespace engine {

class BoxCollider : public ConvexCollider {
public:
    glm::vec3 size{1.0f};

    // Half extents in world units (size scaled by the object's lossy scale).
    glm::vec3 WorldHalfExtents() const;

protected:
    Primitive WorldPrimitive() const override;
    std::unique_ptr<btCollisionShape> BuildShape() override;
};

}  // namespace engine
