#pragma once
// RigidBody: makes its object move under physics. The solid colliders of its object and
// of its children (down to the next RigidBody) form its shape; its centre of mass is the
// object's origin. A dynamic body is simulated and writes its pose into the transform
// after every physics step; a kinematic body follows its transform (moved by scripts or
// animation) and pushes dynamic bodies without being pushed. Moving a dynamic body's
// transform from a script teleports it at the next step, keeping its velocity.
//
// Hooks: OnEnable adds the body to the PhysicsWorld and takes over the colliders below
// it; OnDisable hands them back (they become static, or join a body further up).
// Fields may change at any time and apply at the next physics step. A body with no
// collider is kept out of the simulation until one joins it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
public:
    RigidBody();  // out of line: the Bullet members are incomplete here
    ~RigidBody() override;

    float mass = 1.0f;          // kg; at least 1e-4
    float drag = 0.0f;          // linear velocity decays as exp(-drag * t)
    float angularDrag = 0.05f;  // the same for spin
    bool useGravity = true;
    bool isKinematic = false;

    void OnEnable() override;
    void OnDisable() override;

    // m/s; a kinematic body reports the velocity of its last scripted move.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    // rad/s about the world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);

    // Pushes the body at its centre of mass (no spin); see ForceMode for the units.
    // Kinematic bodies and bodies outside the world ignore forces.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    // An explosion at `centre`, by this exact rule:
    //   p = the point of this body's colliders nearest to `centre` (`centre` itself when
    //       it lies inside one; the body's position when it has no collider);
    //   d = |p - centre|; when d > radius (or radius <= 0) nothing happens;
    //   magnitude = power * (1 - d / radius): full power at the centre, falling linearly
    //       to zero at the radius;
    //   c' = centre - (0, upwardsModifier, 0): the centre lowered by the modifier, so a
    //       positive modifier throws bodies upward;
    //   direction = normalize(body position - c'), world up when they coincide;
    //   AddForce(direction * magnitude, mode).
    // Game code passes the mass into `power` itself when it wants a mass-scaled push.
    void AddExplosionForce(float power, glm::vec3 centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // The point of this body's colliders nearest to `worldPoint` (inside: the point itself).
    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const;

    bool IsSleeping() const;
    void WakeUp();
    bool InWorld() const { return physics_ != nullptr; }
    // The solid colliders that make up the body, in its shape's order.
    const std::vector<Collider*>& Colliders() const { return children_; }

private:
    friend class PhysicsWorld;
    friend class Collider;

    PhysicsWorld* physics_ = nullptr;  // set while in the world
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> children_;
    bool simulated_ = false;   // in the Bullet world (has a collider)
    bool childMoved_ = false;  // a child collider moved on it this physics step
    int registryIndex_ = -1;
    // What the Bullet body was last set up with, to see field changes.
    float appliedMass_ = -1.0f, appliedDrag_ = -1.0f, appliedAngularDrag_ = -1.0f;
    bool appliedGravity_ = true, appliedKinematic_ = false;
    int syncedLayer_ = -1;
    glm::vec3 syncedPosition_{0.0f};  // the transform as last read or written
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 bulletPosition_{0.0f};  // Bullet's pose as last written into the transform
    glm::quat bulletRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
