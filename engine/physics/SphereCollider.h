#pragma once
// SphereCollider: a sphere of `radius` (local units, scaled by the largest axis of the
// object's lossy scale) centred on `center`. See Collider.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    float WorldRadius() const;
    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape() override;
};

}  // namespace engine
