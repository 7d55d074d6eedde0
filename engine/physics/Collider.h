#pragma once
// Collider: the base of every collision shape component (box, sphere, capsule and
// character controller through ConvexCollider; static triangle mesh). A collider takes part in
// physics while it is enabled on an active object: OnEnable adds it to the PhysicsWorld, OnDisable
// takes it out (its trigger partners get their exit events at that moment). It collides as its
// object's layer, read every physics step.
//
// Ownership: a solid collider belongs to the RigidBody of its own object or of the
// nearest parent with an enabled one, and becomes part of that body's shape. Without a
// body it is static: it follows its transform, read once per physics step (or at
// PhysicsWorld::SyncTransforms). Triggers and character controllers never join a body's
// shape; a trigger under a body moves with it and counts as the body's for events.
//
// Fields may change at any time; the shape is rebuilt at the next physics step. Sizes
// are in the object's local units and scale with its lossy scale. Without a PhysicsWorld
// system in the World a collider is inert.
//
// A static collider (SetStatic) is level geometry that never moves: a solid one without a
// body is placed when it joins the world and not read again (pose, size, layer), so a big
// level costs its physics steps nothing. Changing it takes SetStatic(false) or a disable
// and enable.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // shape centre in the object's local space

    void OnEnable() override;
    void OnDisable() override;

    bool IsStatic() const { return static_; }
    void SetStatic(bool on);

    // The body this collider belongs to while it is in the world, else nullptr.
    RigidBody* AttachedRigidBody() const { return body_; }
    bool InWorld() const { return physics_ != nullptr; }
    // Level geometry: solid, in no rigid body, not a character controller.
    bool IsStaticGeometry() const;

    // Pose of the shape's centre in the world.
    glm::vec3 WorldCenter() const;
    glm::quat WorldRotation() const;
    // The point of the shape nearest to `worldPoint`; the point itself when it is inside.
    virtual glm::vec3 ClosestPoint(glm::vec3 worldPoint) const = 0;
    // A closed convex volume (box, sphere, capsule); a mesh is only a surface.
    virtual bool IsConvex() const { return true; }
    // Appends the shape's surface in world space, triangles wound so that
    // cross(b - a, c - a) points outward (used to bake navigation meshes).
    virtual void AppendTriangles(std::vector<glm::vec3>& vertices,
                                 std::vector<int>& indices) const = 0;

protected:
    Collider();  // out of line, like the destructor: the Bullet members are incomplete here

    // Everything the Bullet shape is built from; a change rebuilds the shape.
    struct ShapeKey {
        int kind = 0;
        glm::vec3 a{0.0f};
        glm::vec3 b{0.0f};
        const void* data = nullptr;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey CurrentShapeKey() const = 0;
    // The shape at the current size and scale, centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> BuildShape() = 0;
    virtual bool IsCharacterController() const { return false; }
    PhysicsWorld* Physics() const { return physics_; }
    // Inverse of the shape's world pose, for ClosestPoint.
    glm::vec3 ToLocal(glm::vec3 worldPoint) const;
    glm::vec3 ToWorld(glm::vec3 localPoint) const;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class TriggerTracker;

    PhysicsWorld* physics_ = nullptr;  // set while in the world
    RigidBody* body_ = nullptr;        // owner body (its shape's child, or a trigger riding it)
    int childIndex_ = -1;              // index in the body's compound shape; -1 when standalone
    int registryIndex_ = -1;           // place in the world's collider list
    bool trackedTrigger_ = false;      // in the world as a trigger
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> standalone_;  // own Bullet object unless in a body
    ShapeKey shapeKey_;
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    int syncedLayer_ = -1;
    bool static_ = false;
    // Pairs that pass through each other (kept on both colliders, until one is freed).
    std::vector<Handle<Collider>> ignored_;
};

}  // namespace engine
