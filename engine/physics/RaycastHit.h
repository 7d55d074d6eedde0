#pragma once
// RaycastHit: one collider met by a ray or sphere cast. The pointers are valid for the
// rest of the frame (destruction is deferred); hold a Handle to keep one longer.
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
    glm::vec3 point{0.0f};   // world point on the collider's surface
    glm::vec3 normal{0.0f};  // unit surface normal at `point`, facing the caster
    float distance = 0.0f;   // from the origin along the direction (a sphere cast: of its centre)
    Collider* collider = nullptr;
    SceneObject* object = nullptr;   // the collider's object
    RigidBody* rigidBody = nullptr;  // the body the collider belongs to, if any
};

}  // namespace engine
