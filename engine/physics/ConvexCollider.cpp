/*
 * Derives the nearest point, the surface triangles and the shape key of a convex collider from the
 * one Primitive its subclass describes, so the three agree on size and orientation.
 */
#include "engine/physics/ConvexCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ShapeMath.h"

namespace engine {

namespace {
// In metres, and a radius, so the smallest shape is 1 mm across.
constexpr float kMinRadius = 0.0005f;
}

glm::quat ConvexCollider::Rotation(const Primitive& p) const {
    return p.upright ? glm::quat(1, 0, 0, 0) : WorldRotation();
}

glm::vec3 ConvexCollider::ClosestPoint(glm::vec3 worldPoint) const {
    const Primitive p = WorldPrimitive();
    const glm::vec3 c = WorldCenter();
    const glm::quat r = Rotation(p);
    // Undoes the pose, so the box or capsule is centred on the origin with its axis along a
    // coordinate axis.
    const glm::vec3 local = glm::inverse(r) * (worldPoint - c);
    const glm::vec3 nearest =
        p.box ? glm::clamp(local, -p.halfExtents, p.halfExtents)
              : shape_math::ClosestOnCapsule(local, p.axis, p.halfSegment, p.radius);
    return c + r * nearest;
}

void ConvexCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                     std::vector<int>& indices) const {
    const Primitive p = WorldPrimitive();
    if (p.box)
        shape_math::AppendBox(vertices, indices, WorldCenter(), Rotation(p), p.halfExtents);
    else
        shape_math::AppendCapsule(vertices, indices, WorldCenter(), Rotation(p), p.axis,
                                  p.halfSegment, p.radius);
}

Collider::ShapeKey ConvexCollider::CurrentShapeKey() const {
    const Primitive p = WorldPrimitive();
    if (p.box) return {1, p.halfExtents, glm::vec3(0.0f), nullptr};
    // The radius, half segment and axis share one vector; the leading 2 keeps a capsule from
    // equalling a box that has the same three numbers.
    return {2, glm::vec3(p.radius, p.halfSegment, static_cast<float>(p.axis)), glm::vec3(0.0f),
            nullptr};
}

float ConvexCollider::BuildRadius(const char* kind, float worldRadius, float radius) const {
    if (!(worldRadius < kMinRadius)) return worldRadius;
    Log::Warn("{} on {}: radius {} is degenerate; made 1 mm", kind, Object().Path(), radius);
    return kMinRadius;
}

}  // namespace engine
