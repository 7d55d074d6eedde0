#pragma once
// CapsuleCollider: a capsule of `radius` and total `height` (end to end, caps included)
// along a local axis, centred on `center`. The radius scales with the larger of the two
// other axes of the object's lossy scale, the height with its own axis. See Collider.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Y;

    float WorldRadius() const;
    // Half the length of the segment between the two cap centres, world units.
    float WorldHalfSegment() const;
    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;

protected:
    ShapeKey CurrentShapeKey() const override;
    std::unique_ptr<btCollisionShape> BuildShape() override;
};

}  // namespace engine
