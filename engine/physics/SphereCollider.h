#pragma once
// SphereCollider: a sphere of `radius` (local units, scaled by the largest axis of the
// object's lossy scale) centred on `center`. See Collider.
#include "engine/physics/ConvexCollider.h"

namespace engine {

class SphereCollider : public ConvexCollider {
public:
    float radius = 0.5f;

    float WorldRadius() const;

protected:
    Primitive WorldPrimitive() const override;
    std::unique_ptr<btCollisionShape> BuildShape() override;
};

}  // namespace engine
