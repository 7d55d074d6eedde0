#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;
constexpr int kMaxSlideHits = 4;
}  // namespace

ConvexCollider::Primitive CharacterController::WorldPrimitive() const {
    Primitive p = Primitive::Capsule(1, HalfSegment(), radius);
    p.upright = true;
    return p;
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape() {
    return std::make_unique<btCapsuleShape>(glm::max(radius, 0.01f), 2.0f * HalfSegment());
}

bool CharacterController::Walkable(glm::vec3 normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

// The capsule's round bottom resting on an edge (a step, a ledge) meets it at a slant. It
// stands there when the surface just beyond the edge, away from the capsule's axis, is
// walkable; on a steep slope that surface is the slope itself.
bool CharacterController::StandsOn(PhysicsWorld& physics, glm::vec3 centre, glm::vec3 point,
                                   glm::vec3 normal) {
    if (normal.y <= 0) return false;
    glm::vec3 away(point.x - centre.x, 0.0f, point.z - centre.z);
    float len = glm::length(away);
    if (len < 1e-4f) return false;
    glm::vec3 origin = point + away * (0.02f / len) + glm::vec3(0.0f, 0.05f, 0.0f);
    auto hit = physics.RayForController(*this, origin, glm::vec3(0.0f, -0.1f - skinWidth, 0.0f));
    return hit && Walkable(hit->normal);
}

// Moves the capsule centre sideways along `move`, sliding along what it meets. Surfaces
// too steep to walk, and anything met above `maxClimbY` (an edge the round bottom would
// ride up), are upright walls: walking never climbs them. Walls raise Sides.
glm::vec3 CharacterController::Slide(PhysicsWorld& physics, glm::vec3 centre, glm::vec3 move,
                                     float maxClimbY, CollisionFlags& flags) {
    const glm::vec3 intended = move;
    for (int i = 0; i < kMaxSlideHits; ++i) {
        float len = glm::length(move);
        if (len < kTiny) break;
        auto hit = physics.SweepController(*this, centre, move);
        if (!hit) {
            centre += move;
            break;
        }
        glm::vec3 dir = move / len;
        // Stop at the contact and step back along the surface normal, so the gap to the
        // surface is the skin width whatever the angle of approach.
        centre += dir * hit->distance + hit->normal * skinWidth;
        glm::vec3 n = hit->normal;
        if (!Walkable(n) || hit->point.y > maxClimbY) {
            n.y = 0.0f;
            float nl = glm::length(n);
            flags |= CollisionFlags::Sides;
            if (nl < 1e-4f) break;
            n /= nl;
        }
        glm::vec3 rest = move - dir * hit->distance;
        rest -= n * glm::dot(rest, n);
        // Never slide back against the intended motion (stuck in a corner).
        if (glm::dot(rest, intended) <= 0) break;
        move = rest;
    }
    return centre;
}

CollisionFlags CharacterController::Move(glm::vec3 delta) {
    Transform& transform = GetTransform();
    PhysicsWorld* physics = Physics();
    if (!physics) {
        transform.SetPosition(transform.Position() + delta);
        flags_ = CollisionFlags::None;
        grounded_ = false;
        return flags_;
    }
    const glm::vec3 start = WorldCenter();
    glm::vec3 centre = start;
    CollisionFlags flags = CollisionFlags::None;

    const float feet = start.y - HalfSegment() - radius;
    const glm::vec3 side(delta.x, 0.0f, delta.z);
    const bool movingSideways = glm::length(side) > 1e-5f;
    const float lift = grounded_ && movingSideways ? glm::max(0.0f, stepOffset) : 0.0f;

    // 1. Up: the step offset, plus the rising part of the move.
    float lifted = 0.0f;
    if (float up = lift + glm::max(0.0f, delta.y); up > 0.0f) {
        auto hit = physics->SweepController(*this, centre, glm::vec3(0.0f, up, 0.0f));
        lifted = hit ? glm::max(0.0f, hit->distance - skinWidth) : up;
        centre.y += lifted;
        if (hit) flags |= CollisionFlags::Above;
    }
    const float stepLift = glm::min(lifted, lift);

    // 2. Sideways.
    if (movingSideways) centre = Slide(*physics, centre, side, feet + stepOffset, flags);

    // 3. Down: the step offset back, plus the falling part of the move.
    if (float down = stepLift + glm::max(0.0f, -delta.y); down > 0.0f) {
        glm::vec3 move(0.0f, -down, 0.0f);
        for (int i = 0; i < 3; ++i) {
            float len = glm::length(move);
            if (len < kTiny) break;
            auto hit = physics->SweepController(*this, centre, move);
            if (!hit) {
                centre += move;
                break;
            }
            glm::vec3 dir = move / len;
            centre += dir * hit->distance + hit->normal * skinWidth;
            // An edge counts as ground only within the step offset of where the feet were,
            // or the round bottom would ratchet up any ledge.
            const bool onEdge = hit->point.y <= feet + stepOffset + 1e-3f &&
                                StandsOn(*physics, centre, hit->point, hit->normal);
            if (Walkable(hit->normal) || onEdge) {
                flags |= CollisionFlags::Below;
                break;
            }
            // Too steep to stand on: slide down along it.
            flags |= hit->normal.y < 0 ? CollisionFlags::Above : CollisionFlags::Sides;
            glm::vec3 rest = move - dir * hit->distance;
            move = rest - hit->normal * glm::dot(rest, hit->normal);
        }
    }

    const glm::vec3 moved = centre - start;
    transform.SetPosition(transform.Position() + moved);
    physics->PlaceStandalone(*this);
    flags_ = flags;
    grounded_ = Any(flags, CollisionFlags::Below);
    const float dt = Time().DeltaTime();
    velocity_ = dt > 0 ? moved / dt : glm::vec3(0.0f);
    return flags;
}

}  // namespace engine
