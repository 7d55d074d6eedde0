#pragma once
// ConvexCollider: the base of the closed convex shapes (box, sphere, capsule, character
// controller). Each describes itself once, in world units, as a Primitive; the nearest
// point, the surface triangles and the shape key all follow from it here, so a shape adds
// only its fields and its Bullet shape. See Collider for how colliders join the world.
#include "engine/physics/Collider.h"

namespace engine {

class ConvexCollider : public Collider {
public:
    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;

protected:
    // A box of `halfExtents`, or a capsule: the segment from -halfSegment to +halfSegment
    // along local `axis` (0 x, 1 y, 2 z), swept by `radius`; a sphere is a capsule without
    // a segment. Centred on WorldCenter() and turned with the object, unless `upright`.
    struct Primitive {
        bool box = false;
        glm::vec3 halfExtents{0.0f};
        int axis = 1;
        float halfSegment = 0.0f;
        float radius = 0.0f;
        bool upright = false;

        static Primitive Box(glm::vec3 halfExtents) { return {true, halfExtents}; }
        static Primitive Capsule(int axis, float halfSegment, float radius) {
            return {false, glm::vec3(0.0f), axis, halfSegment, radius};
        }
    };
    virtual Primitive WorldPrimitive() const = 0;

    ShapeKey CurrentShapeKey() const override;
    // `worldRadius` for the Bullet shape: below a millimetre it is warned about (as
    // `kind`'s `radius` field) and made 1 mm.
    float BuildRadius(const char* kind, float worldRadius, float radius) const;

private:
    glm::quat Rotation(const Primitive& p) const;
};

}  // namespace engine
