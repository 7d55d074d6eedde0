#pragma once
// BoxCollider: a box of `size` (full extents, local units) centred on `center`, turned
// with its object. See Collider for how colliders join the physics world.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    // Half extents in world units (size scaled by the object's lossy scale).
    glm::vec3 WorldHalfExtents() const;
    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape() override;
};

}  // namespace engine
