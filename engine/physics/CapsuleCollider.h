#pragma once
// CapsuleCollider: a capsule of `radius` and total `height` (end to end, caps included)
// along a local axis, centred on `center`. The radius scales with the larger of the two
// other axes of the object's lossy scale, the height with its own axis. See Collider.
#include "engine/physics/ConvexCollider.h"

namespace engine {

class CapsuleCollider : public ConvexCollider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Y;

    float WorldRadius() const;
    // Half the length of the segment between the two cap centres, world units.
    float WorldHalfSegment() const;

protected:
    Primitive WorldPrimitive() const override;
    std::unique_ptr<btCollisionShape> BuildShape() override;
};

}  // namespace engine
