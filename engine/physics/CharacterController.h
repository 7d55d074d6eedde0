#pragma once
// CharacterController: the player's body. An upright capsule (unscaled, `height` end to
// end, its centre at `center` from the object's origin) that moves only when Move() is
// called, sliding along what it meets. It climbs steps up to `stepOffset`, walks slopes
// up to `slopeLimit`, and reports what it touched. It pushes nothing (bodies and NPCs in
// its way stop it) and nothing pushes it: dynamic bodies that hit it bounce off it as
// off a wall, and a collider that moves into it (a kinematic body, an NPC) overlaps it
// until it walks away, which it may do freely. Move() applies no gravity; the caller
// adds its fall speed to the delta.
//
// It is a (convex) Collider: queries hit it, triggers see it (it counts as moving), and
// IgnoreCollision(controller, other) lets it walk through `other`. It is never a
// trigger and never part of a rigid body. Colliders on layers the collision matrix keeps
// from its layer do not block it.
//
// Moving the transform from a script teleports it.
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CharacterController : public ConvexCollider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;   // tallest step climbed without jumping, metres
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees
    float skinWidth = 0.02f;   // gap kept from surfaces, so the next sweep starts clear

    // Moves by `delta` (world metres) with collide-and-slide, in three passes: up (the
    // step offset when on the ground and moving sideways, plus any upward part of the
    // delta), sideways (sliding along walls; slopes steeper than the limit, and edges
    // higher than the step offset above the feet, count as walls), down (the step offset back plus
    // any downward part, landing on walkable ground; down a steep slope it slides). Returns what it
    // touched; the controller is grounded when the result holds Below.
    CollisionFlags Move(glm::vec3 delta);

    bool IsGrounded() const { return grounded_; }
    CollisionFlags Flags() const { return flags_; }
    // Displacement of the last Move over that frame's delta time (zero while paused).
    glm::vec3 Velocity() const { return velocity_; }

    // Capsule geometry in world units.
    float HalfSegment() const { return glm::max(0.0f, height * 0.5f - radius); }

protected:
    Primitive WorldPrimitive() const override;
    std::unique_ptr<btCollisionShape> BuildShape() override;
    bool IsCharacterController() const override { return true; }

private:
    struct Pass;
    bool Walkable(glm::vec3 normal) const;
    bool StandsOn(PhysicsWorld& physics, glm::vec3 centre, glm::vec3 point, glm::vec3 normal);
    glm::vec3 Slide(PhysicsWorld& physics, glm::vec3 centre, glm::vec3 move, float maxClimbY,
                    CollisionFlags& flags);

    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
