#pragma once
// PhysicsWorld: the physics system, on Bullet. Add it once per World with
// world.AddSystem<PhysicsWorld>(); components find it with GetWorld().System<PhysicsWorld>().
//
// Each physics step of the frame (fixed length, Clock::FixedDeltaTime, 0.02 s of game
// time by default; the frame loop runs as many as game time requires, none while the
// time scale is 0), after the FixedUpdate hooks, PhysicsStep:
//   1. reads the colliders' and bodies' transforms, layers and fields (static and
//      kinematic ones follow their transforms; a dynamic body moved by a script is
//      teleported);
//   2. simulates one step;
//   3. writes every moving dynamic body's pose into its transform;
//   4. finds the colliders touching each trigger and delivers the trigger events
//      (TriggerTracker: exits, then enters, then stays).
//
// Collisions: two solid colliders collide when the layer collision matrix lets their
// layers meet and they are not an ignored pair. A collider in a rigid body collides as
// the body object's layer.
// Queries see the world as of the last step, plus colliders enabled since then at their
// pose when enabled; call SyncTransforms() first to see transforms moved since. Queries
// take a layer mask and a trigger option; the collision matrix and ignored pairs do not
// affect them. A ray or cast that starts inside a collider does not report that collider.
#include <array>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

class btCollisionObject;

namespace engine {

class CharacterController;
class Collider;
class RigidBody;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Casts longer than this (an "infinite" ray) are cut to it, in metres.
    static constexpr float kMaxCastDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- settings ---
    glm::vec3 Gravity() const { return gravity_; }  // m/s^2, (0, -9.81, 0) by default
    void SetGravity(glm::vec3 gravity);
    // What QueryTriggers::UseGlobal means.
    bool queriesHitTriggers = true;
    // The layer collision matrix; every pair of layers collides until told otherwise.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Solid colliders a and b pass through each other (and raise no trigger events)
    // while ignored; queries still see both. Kept until either collider is freed.
    // Ignoring a collider of a many-collider body ignores that whole body against `b`.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    // --- queries ---
    // The nearest collider along the ray. `direction` need not be unit length.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = kInfinity,
                                      LayerMask mask = Layers::kDefaultRaycast,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider the ray crosses, once each (where the ray first meets it), sorted
    // by distance, nearest first; colliders at the same distance keep the order Bullet
    // found them in.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance = kInfinity,
                                       LayerMask mask = Layers::kDefaultRaycast,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The same into `hits` (cleared first): a caller that keeps its list across queries
    // allocates nothing once it has grown.
    void RaycastAll(std::vector<RaycastHit>& hits, glm::vec3 origin, glm::vec3 direction,
                    float maxDistance = kInfinity, LayerMask mask = Layers::kDefaultRaycast,
                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The nearest collider met by a sphere of `radius` swept from `origin`. Colliders the
    // sphere already touches at `origin` are not reported.
    std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance = kInfinity,
                                         LayerMask mask = Layers::kDefaultRaycast,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider touching or inside the sphere, once each, in no particular order
    // (the same order for the same scene). All layers unless told otherwise.
    std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius,
                                         LayerMask mask = Layers::kAll,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Reads every collider's and body's transform now, as a step would.
    void SyncTransforms();

    // Colliders and bodies in the world (for tools and tests).
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }

    // --- EngineSystem ---
    void PhysicsStep(World& world, float dt) override;
    void Shutdown(World& world) override;

private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterController;

    struct Impl;
    struct SweepHit {
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        float distance = 0.0f;
        Collider* collider = nullptr;
    };

    // Membership, called from the components' OnEnable and OnDisable.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    // Character controller support: a capsule sweep and a ray that see only what blocks
    // the controller, and placing its Bullet object.
    std::optional<SweepHit> SweepController(const CharacterController& controller,
                                            glm::vec3 fromCentre, glm::vec3 delta);
    std::optional<SweepHit> RayForController(const CharacterController& controller,
                                             glm::vec3 origin, glm::vec3 delta);
    void PlaceStandalone(Collider& collider);

    bool AddStandalone(Collider& collider);
    void RemoveStandalone(Collider& collider);
    void AttachToBody(Collider& collider, RigidBody& body);
    void DetachFromBody(Collider& collider);
    void RebuildBodyShape(RigidBody& body);
    void ApplyBodySettings(RigidBody& body);
    RigidBody* OwnerBodyOf(const Collider& collider) const;
    void SyncCollider(Collider& collider, std::vector<Collider*>& readd,
                      std::vector<RigidBody*>& reshape);
    void SyncBody(RigidBody& body);
    void WriteBackBodies();
    void UpdateTriggers();
    void SetFilter(btCollisionObject& object, int layer);
    void WakeAround(const Collider& collider);
    // What the simulation and the controller use: the layer a collider collides as
    // (its body's, when it is part of one), and whether `other` stops `mover`.
    static int CollisionLayer(const Collider& collider);
    bool Blocks(const Collider& mover, const Collider& other) const;
    bool PairIgnored(const btCollisionObject* a, const btCollisionObject* b) const;

    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<LayerMask, 32> matrix_;
    std::vector<Collider*> colliders_;  // in the world, by registryIndex_
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> triggers_;  // in the world as triggers, in the order added
    // SyncTransforms' working lists.
    std::vector<Collider*> readd_;
    std::vector<RigidBody*> reshape_, movedBodies_;
    TriggerTracker tracker_;
};

}  // namespace engine
