/*
 * Keeps a Bullet world in step with the scene's colliders and bodies, runs the simulation and
 * answers ray, sweep and overlap queries. A collider is held either as a Bullet object of its own
 * or as a child of its RigidBody's compound shape; Add and Remove keep the lists of raw pointers.
 * A physics step carries changed fields and transforms into Bullet, steps it, writes dynamic
 * bodies back to their transforms and then gathers trigger overlaps. Queries read Bullet's state
 * as it was last synced or stepped, through a Filter that turns Bullet's results back into
 * colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using bullet::kTagBody;
using bullet::kTagCollider;
using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Contacts closer than this count as touching (Bullet's distances carry float noise).
constexpr float kTouchTolerance = 1e-4f;

// Maps a Bullet object back to its collider through the tag and pointer set when it was added. For
// a body, `child` is the place in the compound shape, which matches the place in Colliders()
// because RebuildBodyShape adds the children in that order. An index out of range gives nullptr.
Collider* ColliderOf(const btCollisionObject* object, int child) {
    switch (object->getUserIndex()) {
        case kTagCollider:
            return static_cast<Collider*>(object->getUserPointer());
        case kTagBody: {
            const auto& children = static_cast<RigidBody*>(object->getUserPointer())->Colliders();
            if (child >= 0 && child < static_cast<int>(children.size())) return children[child];
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// Bullet hands some normals over in the object's own frame; those are rotated into the world, the
// others pass unchanged.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorld) {
    return inWorld ? normal : object->getWorldTransform().getBasis() * normal;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Bullet plumbing

struct PhysicsWorld::Impl {
    // Decides which Bullet objects (and, for bodies, which child colliders) a query or a
    // controller sweep sees. Either a query (mask and triggers) or a mover (a character
    // controller: what blocks it).
    struct Filter {
        const PhysicsWorld* physics = nullptr;
        LayerMask mask = Layers::kAll;
        bool hitTriggers = true;
        // When set, the mask and hitTriggers are not consulted: Blocks() decides instead.
        const Collider* mover = nullptr;
        const btCollisionObject* self = nullptr;

        static Filter Query(const PhysicsWorld& physics, LayerMask mask, bool hitTriggers) {
            return {.physics = &physics, .mask = mask, .hitTriggers = hitTriggers};
        }
        // What blocks a character controller's own sweeps and rays.
        static Filter Mover(const PhysicsWorld& physics, const CharacterController& mover) {
            // Its own Bullet object is named as self, since a sweep starts inside it and would
            // otherwise hit it at once.
            return {.physics = &physics, .mover = &mover, .self = mover.standalone_.get()};
        }

        bool AcceptsObject(const btCollisionObject* o) const {
            if (o == self) return false;
            if (o->getUserIndex() == kTagCollider) {
                const auto& c = *static_cast<const Collider*>(o->getUserPointer());
                if (mover) return physics->Blocks(*mover, c);
                // AddStandalone takes contact response away from triggers, so this flag tells a
                // trigger from a solid collider without reading isTrigger, which may have changed
                // since the last sync.
                return (hitTriggers || o->hasContactResponse()) && InMask(c);
            }
            // A body is let through whole, because its children can be on different layers;
            // Resolve then judges the child that was hit.
            return o->getUserIndex() == kTagBody;
        }
        // A child of a body (never a trigger).
        bool AcceptsChild(const Collider& c) const {
            // A query goes by the child's own layer, while Blocks uses the layer of the body it
            // belongs to. A child on layer 5 of a body on layer 3 is found by a query for layer 5,
            // yet it stops a controller as layer 3.
            return mover ? physics->Blocks(*mover, c) : InMask(c);
        }
        bool InMask(const Collider& c) const {
            return (Layers::Bit(c.Object().Layer()) & mask) != 0;
        }
        // The collider a result stands for, or nullptr when the filter refuses it.
        const Collider* Resolve(const btCollisionObject* o, int child) const {
            // A standalone collider already passed AcceptsObject, so it is not tested twice.
            if (o->getUserIndex() == kTagCollider)
                return static_cast<const Collider*>(o->getUserPointer());
            const Collider* c = ColliderOf(o, child);
            return c && AcceptsChild(*c) ? c : nullptr;
        }
    };

    // A Bullet result callback that sees only what its filter accepts.
    template <typename Callback>
    struct Filtered : Callback {
        Filter filter;
        // Replaces Bullet's own group and mask test, so a query does not depend on the collision
        // matrix.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.AcceptsObject(
                static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        // The child shape a ray or sweep result hit (-1: the object has one shape).
        static int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
            // For a compound shape Bullet puts the child's index in the triangle field. For a mesh
            // the same field is a triangle number, which does no harm: a mesh is standalone and
            // Resolve ignores the child there.
            return info ? info->m_triangleIndex : -1;
        }
    };

    struct ClosestRay final : Filtered<btCollisionWorld::RayResultCallback> {
        const Collider* collider = nullptr;
        btVector3 normal{0, 0, 0};
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            const Collider* c = filter.Resolve(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
            // Returning the unchanged fraction leaves the ray at its present length, so a refused
            // child cannot hide an accepted one behind it.
            if (!c) return m_closestHitFraction;
            // Shortens the ray to this hit, so Bullet goes on to report nearer ones.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            collider = c;
            normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld);
            return r.m_hitFraction;
        }
    };

    struct AllRays final : Filtered<btCollisionWorld::RayResultCallback> {
        struct Hit {
            const Collider* collider;
            float fraction;
            btVector3 normal;
        };
        std::vector<Hit>& hits;  // the world's scratch list, kept between queries
        // The list belongs to the world and is cleared here, so two AllRays must not be in use at
        // the same time.
        explicit AllRays(std::vector<Hit>& scratch) : hits(scratch) { hits.clear(); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            const Collider* c = filter.Resolve(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
            if (!c) return m_closestHitFraction;
            m_collisionObject = r.m_collisionObject;
            btVector3 n = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld);
            // A mesh reports every triangle crossed: keep each collider's nearest crossing.
            for (Hit& h : hits) {
                if (h.collider != c) continue;
                // With crossings at fractions 0.7 and then 0.3 on one collider, the entry ends at
                // 0.3 with that crossing's normal.
                if (r.m_hitFraction < h.fraction) h = {c, r.m_hitFraction, n};
                return m_closestHitFraction;
            }
            hits.push_back({c, r.m_hitFraction, n});
            return m_closestHitFraction;  // 1: keep going
        }
    };

    struct ClosestSweep final : Filtered<btCollisionWorld::ConvexResultCallback> {
        btVector3 direction{0, 0, 0};  // of the sweep, to tell an overlap at the start apart
        bool dropStartOverlaps = false;
        const Collider* collider = nullptr;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
            const Collider* c = filter.Resolve(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
            if (!c) return m_closestHitFraction;
            btVector3 n = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorld);
            // The limit of -1e-3 leaves room for rounding. A capsule touching the floor and moving
            // along it has a dot product near 0 and is let go; moving straight down it has -1 and
            // is stopped at distance 0.
            if (r.m_hitFraction <= btScalar(0)) {
                // Touching at the start: a query drops it; a mover is blocked only when it
                // moves into the surface (the normal points out of it, toward the caster).
                if (dropStartOverlaps || n.dot(direction) >= btScalar(-1e-3))
                    return m_closestHitFraction;
            }
            m_closestHitFraction = r.m_hitFraction;
            collider = c;
            normal = n.dot(direction) > 0 ? -n : n;  // face the caster
            point = r.m_hitPointLocal;               // Bullet gives it in world space
            return r.m_hitFraction;
        }
    };

    // Contacts of one probe object (a query sphere, a trigger).
    struct Contacts final : Filtered<btCollisionWorld::ContactResultCallback> {
        struct Touch {
            const Collider* collider;
            float distance;  // the deepest contact: negative when they overlap
        };
        explicit Contacts(std::vector<Touch>& kept) : touches(kept) { touches.clear(); }
        std::vector<Touch>& touches;  // the world's, kept between queries
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet may hand over the probe as either of the two objects, so the other one is
            // picked by comparing with filter.self; whoever fills the filter must set it.
            const btCollisionObjectWrapper* other =
                w0->getCollisionObject() == filter.self ? w1 : w0;
            // In a contact test the wrapper's m_index carries the compound child, where rays and
            // sweeps use the shape info.
            const Collider* c = filter.Resolve(other->getCollisionObject(), other->m_index);
            if (!c) return 0;
            float d = cp.getDistance();
            for (Touch& t : touches) {
                if (t.collider != c) continue;
                // Several contact points on one collider fold into one entry: distances 0.01 and
                // -0.02 leave -0.02.
                t.distance = std::min(t.distance, d);
                return 0;
            }
            touches.push_back({c, d});
            return 0;
        }
    };

    // Keeps pairs out of the simulation: triggers, two static or kinematic objects, layers
    // the matrix keeps apart, ignored pairs.
    struct PairFilter final : btOverlapFilterCallback {
        const PhysicsWorld* physics = nullptr;
        // Bullet asks this when two bounding boxes begin to overlap, and a refused pair gets no
        // contacts. The group and mask are checked both ways. Triggers are turned down here
        // because UpdateTriggers finds their overlaps with contact tests of its own.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
            if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
            auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
            if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
            return !physics->PairIgnored(a, b);
        }
    };

    // Bullet's pools of contact manifolds and pair algorithms: its default of 4096 each is
    // some 4.5 MB, for scenes of a few hundred colliders; past the pool it falls back to the
    // heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }
    // The order of these members matters: the world keeps pointers to the four before it, so they
    // have to be built earlier and destroyed later than it.
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter pairFilter;
    // Kept between queries, so a query allocates nothing.
    std::vector<AllRays::Hit> rayHits;
    // Shared by UpdateTriggers and OverlapSphere; a Contacts clears it when constructed, so its
    // contents last until the next one.
    std::vector<Contacts::Touch> touches;
};

// ---------------------------------------------------------------------------------------
// Set-up

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // Every layer collides with every other until SetLayerCollision says otherwise.
    matrix_.fill(Layers::kAll);
    impl_->pairFilter.physics = this;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->pairFilter);
    impl_->world.setGravity(ToBt(gravity_));
    // Static objects are asleep to Bullet; we refresh the bounds of what moved ourselves.
    impl_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now (the World removes every object before its systems). If not,
    // take everything out quietly: no events during teardown.
    tracker_ = TriggerTracker();
    while (!bodies_.empty()) Remove(*bodies_.back());
    while (!colliders_.empty()) Remove(*colliders_.back());
}

// Takes from the back until the lists are empty. Bodies go first: their colliders then leave,
// stand alone or move to a body further up, so the second loop finds none that is still part of a
// compound. The tracker keeps its state here, unlike in the destructor.
void PhysicsWorld::Shutdown(World&) {
    while (!bodies_.empty()) Remove(*bodies_.back());
    while (!colliders_.empty()) Remove(*colliders_.back());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!DM_ASSERT(std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z),
                   "SetGravity({}, {}, {}): not finite", gravity.x, gravity.y, gravity.z)) {
        return;
    }
    gravity_ = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must feel the change too.
    for (RigidBody* b : bodies_) {
        // Goes by the gravity setting last applied. A body whose useGravity was just switched on
        // gets the new value from ApplyBodySettings at the next sync.
        if (!b->body_ || !b->appliedGravity_) continue;
        b->body_->setGravity(ToBt(gravity));
        // Kinematic bodies do not fall and bodies outside the simulation have nothing to wake for.
        if (b->simulated_ && !b->appliedKinematic_) b->body_->activate(true);
    }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!DM_ASSERT(layerA >= 0 && layerA <= 31 && layerB >= 0 && layerB <= 31,
                   "SetLayerCollision({}, {}): layers are 0-31", layerA, layerB)) {
        return;
    }
    // Nothing changes, so the walk over all objects below, which wakes the dynamic ones, is
    // spared.
    if (LayersCollide(layerA, layerB) == collide) return;
    if (collide) {
        // Both rows are written, so the matrix stays symmetric and LayersCollide can read just one
        // of them.
        matrix_[layerA] |= Layers::Bit(layerB);
        matrix_[layerB] |= Layers::Bit(layerA);
    } else {
        matrix_[layerA] &= ~Layers::Bit(layerB);
        matrix_[layerB] &= ~Layers::Bit(layerA);
    }
    // Every object's mask may have changed: refresh them all and let Bullet re-pair.
    btCollisionObjectArray& objects = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        if (!proxy) continue;
        // The group is a single bit, so its trailing zeros are the layer: group 8 gives layer 3.
        int layer = std::countr_zero(static_cast<unsigned>(proxy->m_collisionFilterGroup));
        proxy->m_collisionFilterMask = static_cast<int>(matrix_[layer]);
        impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &impl_->dispatcher);
        if (!objects[i]->isStaticOrKinematicObject()) objects[i]->activate(true);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // A layer out of range collides with nothing, which also keeps the index within the matrix.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (matrix_[layerA] & Layers::Bit(layerB)) != 0;
}

// ---------------------------------------------------------------------------------------
// Ignored pairs

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // A collider is never paired with itself, so there is nothing to record.
    if (&a == &b) return;
    // Handles to freed colliders are dropped whenever a list is touched, so it does not grow as
    // objects come and go.
    auto prune = [](Collider& c) {
        std::erase_if(c.ignored_, [](const Handle<Collider>& h) { return !h; });
    };
    prune(a);
    prune(b);
    bool ignoring = IsIgnoringCollision(a, b);
    // Asking for the present state again adds no second entry.
    if (ignore == ignoring) return;
    if (ignore) {
        a.ignored_.emplace_back(&b);
        b.ignored_.emplace_back(&a);
    } else {
        std::erase_if(a.ignored_, [&](const Handle<Collider>& h) { return h.Get() == &b; });
        std::erase_if(b.ignored_, [&](const Handle<Collider>& h) { return h.Get() == &a; });
    }
    // Finds the Bullet object a collider acts through: its own, or that of its body when it is a
    // child in the simulation. A collider out of the world gives nullptr, and then the stored
    // handles are enough, since the pair filter reads them once it joins.
    auto objectOf = [](const Collider& c) -> btCollisionObject* {
        if (c.standalone_) return c.standalone_.get();
        if (c.body_ && c.childIndex_ >= 0 && c.body_->simulated_) return c.body_->body_.get();
        return nullptr;
    };
    btCollisionObject* oa = objectOf(a);
    btCollisionObject* ob = objectOf(b);
    // Two children of one body share an object and never collide with each other.
    if (!oa || !ob || oa == ob) return;
    if (ignore) {
        // The pair filter is consulted when a pair forms, so a pair that already exists has to be
        // taken out by hand or it would go on colliding.
        if (oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
            impl_->broadphase.getOverlappingPairCache()->removeOverlappingPair(
                oa->getBroadphaseHandle(), ob->getBroadphaseHandle(), &impl_->dispatcher);
    } else {
        // Bullet pairs them again once either moves; make sure that happens.
        if (!oa->isStaticOrKinematicObject()) oa->activate(true);
        if (!ob->isStaticOrKinematicObject()) ob->activate(true);
    }
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    // IgnoreCollision writes both lists, so searching one side is enough.
    for (const Handle<Collider>& h : a.ignored_) {
        if (h.Get() == &b) return true;
    }
    return false;
}

// Bullet pairs whole objects, so one ignored pair of colliders between them makes the two objects
// pass through each other. If one of a body's three colliders ignores a wall, the whole body
// ignores it in the simulation. Controller sweeps are finer, because Blocks compares collider with
// collider.
bool PhysicsWorld::PairIgnored(const btCollisionObject* a, const btCollisionObject* b) const {
    auto members = [](const btCollisionObject* o,
                      const Collider*& single) -> const std::vector<Collider*>* {
        if (o->getUserIndex() == kTagCollider) {
            single = static_cast<const Collider*>(o->getUserPointer());
            return nullptr;
        }
        if (o->getUserIndex() == kTagBody)
            return &static_cast<const RigidBody*>(o->getUserPointer())->Colliders();
        return nullptr;
    };
    const Collider* singleA = nullptr;
    const Collider* singleB = nullptr;
    const std::vector<Collider*>* listA = members(a, singleA);
    const std::vector<Collider*>* listB = members(b, singleB);
    // Tells whether a collider is the other object itself or one of that body's children.
    auto inB = [&](const Collider* c) {
        if (singleB) return c == singleB;
        return listB && std::find(listB->begin(), listB->end(), c) != listB->end();
    };
    auto check = [&](const Collider* c) {
        for (const Handle<Collider>& h : c->ignored_) {
            // The handle of a freed collider yields nullptr and is passed over.
            if (const Collider* other = h.Get(); other && inB(other)) return true;
        }
        return false;
    };
    if (singleA) return check(singleA);
    if (listA) {
        for (const Collider* c : *listA) {
            if (check(c)) return true;
        }
    }
    return false;
}

int PhysicsWorld::CollisionLayer(const Collider& c) {
    // A solid child collides as its body's layer, since the compound has a single group in Bullet.
    // A trigger riding on a body has no child index and keeps the layer of its own object.
    if (c.body_ && c.childIndex_ >= 0) return c.body_->Object().Layer();
    return c.Object().Layer();
}

bool PhysicsWorld::Blocks(const Collider& mover, const Collider& other) const {
    // Goes by the trigger state at the last sync, so a change of isTrigger takes effect for sweeps
    // together with the simulation.
    if (&other == &mover || other.trackedTrigger_) return false;
    if (!LayersCollide(CollisionLayer(mover), CollisionLayer(other))) return false;
    return !IsIgnoringCollision(mover, other);
}

// ---------------------------------------------------------------------------------------
// Membership

RigidBody* PhysicsWorld::OwnerBodyOf(const Collider& collider) const {
    // Walks from the collider's own object to the root, so the nearest usable body wins.
    for (const SceneObject* o = &collider.Object(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* body = dynamic_cast<RigidBody*>(c.get());
            // A body that has not joined this world yet does not count; when it joins,
            // Add(RigidBody&) collects the colliders below it.
            if (body && body->physics_ == this && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::Add(Collider& c) {
    // Makes a second Add harmless, so a collider has one place in the list at most.
    if (c.physics_) return;
    const bool controller = c.IsCharacterController();
    const bool trigger = c.isTrigger && !controller;
    RigidBody* owner = OwnerBodyOf(c);
    if (owner && !trigger && !controller && dynamic_cast<MeshCollider*>(&c)) {
        Log::Warn("MeshCollider on {} is under RigidBody {}: meshes are static only; kept static",
                  c.Object().Path(), owner->Object().Path());
        owner = nullptr;
    }

    // Set before the shape is built, because AddStandalone reads trackedTrigger_ to choose the
    // Bullet flags.
    c.physics_ = this;
    c.trackedTrigger_ = trigger;
    c.registryIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);

    if (owner && !trigger && !controller) {
        AttachToBody(c, *owner);
    } else {
        // A trigger keeps its own Bullet object and only remembers the body it rides on; a
        // controller, or a mesh whose owner was dropped above, gets none.
        c.body_ = trigger ? owner : nullptr;
        if (!AddStandalone(c)) {
            // Bad shape (an empty mesh, already warned about): stay out of the world.
            colliders_.back()->registryIndex_ = -1;
            colliders_.pop_back();
            c.physics_ = nullptr;
            c.body_ = nullptr;
            c.trackedTrigger_ = false;
            return;
        }
    }
    // Done after the shape is known to be good, so the trigger list holds no refused collider.
    if (trigger) triggers_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.physics_ != this) return;
    // A child index marks part of a compound. A riding trigger has a body but no child index and
    // goes the standalone way.
    if (c.childIndex_ >= 0 && c.body_) {
        DetachFromBody(c);
    } else {
        RemoveStandalone(c);
    }
    int index = c.registryIndex_;
    if (index >= 0 && index < static_cast<int>(colliders_.size()) && colliders_[index] == &c) {
        // Fills the gap with the last entry, so removal takes constant time but changes the order.
        // Removing index 1 of 4 moves entry 3 to place 1. If the collider is itself last, it is
        // assigned to itself and then popped.
        colliders_[index] = colliders_.back();
        colliders_[index]->registryIndex_ = index;
        colliders_.pop_back();
    }
    if (c.trackedTrigger_) std::erase(triggers_, &c);
    c.registryIndex_ = -1;
    c.physics_ = nullptr;
    c.body_ = nullptr;
    c.trackedTrigger_ = false;
    // Last: the partners' exit callbacks see a world without this collider.
    tracker_.Forget(c);
}

// Builds the shape and a Bullet object for a collider outside any compound and places it at the
// transform's pose. Returns false when no shape could be built, with nothing added to Bullet.
// trackedTrigger_ must already be right.
bool PhysicsWorld::AddStandalone(Collider& c) {
    c.shape_ = c.BuildShape();
    c.shapeKey_ = c.CurrentShapeKey();
    if (!c.shape_) return false;
    const bool controller = c.IsCharacterController();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setUserPointer(&c);
    object->setUserIndex(kTagCollider);
    int flags = object->getCollisionFlags();
    flags |=
        controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // PairFilter and Filter both recognise triggers by this flag.
    if (c.trackedTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // For a standalone collider these hold the world pose; for a child of a body they hold the
    // pose relative to the body.
    c.syncedPosition_ = c.WorldCenter();
    c.syncedRotation_ = c.WorldRotation();
    object->setWorldTransform(ToBt(c.syncedPosition_, c.syncedRotation_));
    // A controller is exempt from falling asleep; the others start asleep.
    object->setActivationState(controller ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.syncedLayer_ = c.Object().Layer();
    impl_->world.addCollisionObject(object.get(), static_cast<int>(Layers::Bit(c.syncedLayer_)),
                                    static_cast<int>(matrix_[c.syncedLayer_]));
    c.standalone_ = std::move(object);
    // WakeAround reads standalone_, so it has to come after the move above. Bodies sleeping where
    // the collider appears then react to it.
    WakeAround(c);
    return true;
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    if (c.standalone_) {
        // Woken while the object still has its shape and place, so that whatever rested on it
        // falls.
        WakeAround(c);
        impl_->world.removeCollisionObject(c.standalone_.get());
    }
    // The object goes before the shape it points at.
    c.standalone_.reset();
    c.shape_.reset();
}

void PhysicsWorld::AttachToBody(Collider& c, RigidBody& body) {
    c.body_ = &body;
    // RebuildBodyShape gives the new child its index and, if needed, its shape.
    body.children_.push_back(&c);
    RebuildBodyShape(body);
}

void PhysicsWorld::DetachFromBody(Collider& c) {
    RigidBody& body = *c.body_;
    std::erase(body.children_, &c);
    c.childIndex_ = -1;
    RebuildBodyShape(body);  // before the shape goes: the old compound points at it
    c.shape_.reset();
}

// Makes the body's compound shape anew from children_, renumbers the children and puts the body
// back into the simulation. This is the path for a change in membership, in a child's shape or in
// the body's kind. A body without children stays out of the simulation until it gets one.
void PhysicsWorld::RebuildBodyShape(RigidBody& body) {
    btRigidBody& rb = *body.body_;
    if (body.simulated_) {
        // The body is taken out first, as Bullet holds contacts and bounds made for the old shape.
        impl_->world.removeRigidBody(&rb);
        body.simulated_ = false;
    }
    const glm::vec3 bodyPosition = body.GetTransform().Position();
    const glm::quat inverseRotation = glm::inverse(body.GetTransform().Rotation());
    auto compound =
        std::make_unique<btCompoundShape>(false, static_cast<int>(body.children_.size()));
    for (std::size_t i = 0; i < body.children_.size(); ++i) {
        Collider& c = *body.children_[i];
        // A child whose size and scale are unchanged keeps its shape; only its place in the
        // compound is made again.
        if (!c.shape_ || c.shapeKey_ != c.CurrentShapeKey()) {
            c.shape_ = c.BuildShape();
            c.shapeKey_ = c.CurrentShapeKey();
        }
        c.childIndex_ = static_cast<int>(i);
        // The pose relative to the body: with an unrotated body at (5, 0, 0) and a collider centre
        // at (6, 1, 0) the child sits at (1, 1, 0). SyncCollider compares against this to notice a
        // child that moved on its body.
        c.syncedPosition_ = inverseRotation * (c.WorldCenter() - bodyPosition);
        c.syncedRotation_ = inverseRotation * c.WorldRotation();
        c.syncedLayer_ = c.Object().Layer();
        compound->addChildShape(ToBt(c.syncedPosition_, c.syncedRotation_), c.shape_.get());
    }
    rb.setCollisionShape(compound.get());
    body.compound_.swap(compound);  // the old one dies here, out of the world
    // Applied while the body is out of the world, because Bullet sorts it as kinematic or dynamic
    // by the flags it has on being added.
    ApplyBodySettings(body);
    if (!body.children_.empty()) {
        body.syncedLayer_ = body.Object().Layer();
        impl_->world.addRigidBody(&rb, static_cast<int>(Layers::Bit(body.syncedLayer_)),
                                  static_cast<int>(matrix_[body.syncedLayer_]));
        body.simulated_ = true;
        if (!body.appliedGravity_) rb.setGravity(btVector3(0, 0, 0));
        if (!body.appliedKinematic_) rb.activate(true);
    }
}

// Carries the body's public fields into Bullet and records what was applied, so SyncBody can tell
// when to call it again.
void PhysicsWorld::ApplyBodySettings(RigidBody& body) {
    btRigidBody& rb = *body.body_;
    float mass = body.mass;
    // Written as a negation so that a mass that is not a number is also replaced.
    if (!(mass >= 1e-4f)) {
        if (body.appliedMass_ != body.mass)
            Log::Warn("RigidBody on {}: mass {} is too small; using 0.0001 kg",
                      body.Object().Path(), body.mass);
        mass = 1e-4f;
    }
    const bool kinematic = body.isKinematic;
    if (kinematic != body.appliedKinematic_ && body.simulated_) {
        // Bullet sorts bodies by kind when they are added: take it out and back in.
        body.appliedKinematic_ = kinematic;
        RebuildBodyShape(body);
        // RebuildBodyShape calls this method again with the body out of the simulation, and that
        // inner call does the rest. Recording the new kind beforehand keeps it from turning in
        // here a second time.
        return;
    }
    int flags = rb.getCollisionFlags();
    if (kinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats mass zero as immovable. The velocities are cleared as well, so no speed is
        // left from when the body was dynamic.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Stands in while the body has no child shapes to calculate an inertia from.
        btVector3 inertia(mass, mass, mass);
        if (body.compound_ && body.compound_->getNumChildShapes() > 0)
            body.compound_->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        // Undoes the state a kinematic body was given, and nothing else, so a dynamic body that is
        // asleep stays asleep.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    rb.updateInertiaTensor();
    // Bullet scales velocity by (1 - damping) to the power dt, so this form makes drag a decay
    // rate of exp(-drag * dt). A drag of 1 gives a damping of about 0.632 and leaves about 37% of
    // the speed after one second. Negative drag counts as zero.
    rb.setDamping(1.0f - std::exp(-glm::max(0.0f, body.drag)),
                  1.0f - std::exp(-glm::max(0.0f, body.angularDrag)));
    if (body.useGravity) {
        // The flag keeps the world from handing its own gravity to a body that has gravity
        // switched off.
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(gravity_));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    // Fast small pieces (fragments, thrown props) would tunnel through walls.
    if (body.compound_ && body.compound_->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        body.compound_->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        float smallest = std::min({extent.x(), extent.y(), extent.z()});
        // Both values follow the thinnest side. For a piece of 0.4 by 0.2 by 0.1 m, a move of more
        // than 0.05 m in one step is swept, with a sphere of radius 0.04 m that fits inside the
        // piece.
        rb.setCcdMotionThreshold(0.5f * smallest);
        rb.setCcdSweptSphereRadius(0.4f * smallest);
    }
    body.appliedMass_ = body.mass;
    body.appliedKinematic_ = kinematic;
    body.appliedGravity_ = body.useGravity;
    body.appliedDrag_ = body.drag;
    body.appliedAngularDrag_ = body.angularDrag;
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body.physics_) return;
    body.physics_ = this;
    body.registryIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);

    // Bullet needs a shape from the start; the empty compound serves until RebuildBodyShape
    // replaces it. The zero mass below is likewise replaced by ApplyBodySettings.
    body.compound_ = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.compound_.get());
    body.body_ = std::make_unique<btRigidBody>(info);
    body.body_->setUserPointer(&body);
    body.body_->setUserIndex(kTagBody);
    body.syncedPosition_ = body.GetTransform().Position();
    body.syncedRotation_ = body.GetTransform().Rotation();
    // Two records of the pose are kept: bulletPosition_ is what Bullet last held, syncedPosition_
    // what the transform last returned. They can differ by rounding, and each is compared with its
    // own source.
    body.bulletPosition_ = body.syncedPosition_;
    body.bulletRotation_ = body.syncedRotation_;
    btTransform pose = ToBt(body.syncedPosition_, body.syncedRotation_);
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    body.appliedKinematic_ = body.isKinematic;

    // Take over the colliders below that are in the world and now belong to this body.
    for (Collider* c : body.Object().GetComponentsInChildren<Collider>()) {
        // OwnerBodyOf returns the nearest body, so colliders under another body further down are
        // left with that one.
        if (c->physics_ != this || OwnerBodyOf(*c) != &body) continue;
        if (c->trackedTrigger_) {
            c->body_ = &body;
            continue;
        }
        if (c->IsCharacterController() || dynamic_cast<MeshCollider*>(c) || c->body_ == &body)
            continue;
        // The collider belonged to a body further up; that body is rebuilt without it before this
        // one takes it.
        if (c->childIndex_ >= 0 && c->body_) {
            RigidBody& old = *c->body_;
            std::erase(old.children_, c);
            c->childIndex_ = -1;
            RebuildBodyShape(old);
        } else {
            if (c->standalone_) {
                WakeAround(*c);
                impl_->world.removeCollisionObject(c->standalone_.get());
            }
            // The Bullet object goes but shape_ stays, so the rebuild below can use it again while
            // its key still matches.
            c->standalone_.reset();
        }
        c->body_ = &body;
        body.children_.push_back(c);
    }
    // Once for the whole family, after the children are gathered.
    RebuildBodyShape(body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    if (body.physics_ != this) return;
    if (body.simulated_) impl_->world.removeRigidBody(body.body_.get());
    body.simulated_ = false;
    // Moved out, so the loop below walks a list that the Add and Remove calls inside it do not
    // touch.
    std::vector<Collider*> children = std::move(body.children_);
    body.children_.clear();
    int index = body.registryIndex_;
    if (index >= 0 && index < static_cast<int>(bodies_.size()) && bodies_[index] == &body) {
        bodies_[index] = bodies_.back();
        bodies_[index]->registryIndex_ = index;
        bodies_.pop_back();
    }
    body.registryIndex_ = -1;
    // Cleared before the searches below, because OwnerBodyOf accepts a body whose physics_ is this
    // world and would otherwise choose the one that is leaving.
    body.physics_ = nullptr;

    // Triggers that rode on this body now ride on the next one up, if any.
    for (Collider* t : triggers_) {
        if (t->body_ == &body) t->body_ = OwnerBodyOf(*t);
    }
    // Colliders that stay (only the body went away) become static or join a body above;
    // colliders that are going too leave the world now.
    for (Collider* c : children) {
        // With the index and the body cleared, a Remove below takes the standalone path and does
        // not try to rebuild this body.
        c->childIndex_ = -1;
        c->body_ = nullptr;
        const bool staying = c->IsActiveAndEnabled() && !c->IsDestroying() &&
                             c->Object().ActiveInHierarchy() && !c->Object().IsDestroying();
        if (!staying) {
            Remove(*c);
        } else if (RigidBody* owner = OwnerBodyOf(*c)) {
            AttachToBody(*c, *owner);
        } else if (!AddStandalone(*c)) {
            Remove(*c);
        }
    }
    // The Bullet body goes before the compound it points at.
    body.body_.reset();
    body.compound_.reset();
}

// ---------------------------------------------------------------------------------------
// The step

void PhysicsWorld::WakeAround(const Collider& c) {
    // A trigger holds nothing up, so its coming and going need not wake anything.
    if (!c.standalone_ || c.trackedTrigger_) return;
    btVector3 lo, hi;
    c.standalone_->getCollisionShape()->getAabb(c.standalone_->getWorldTransform(), lo, hi);
    // Resting bodies may have a small gap to what carries them; 5 cm on each side takes them in.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
            // True tells Bullet to go on with the next overlap.
            return true;
        }
    } waker;
    impl_->broadphase.aabbTest(lo - margin, hi + margin, waker);
}

void PhysicsWorld::SetFilter(btCollisionObject& object, int layer) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    // The group is the layer's single bit, which SetLayerCollision relies on when it reads the
    // layer back.
    proxy->m_collisionFilterGroup = static_cast<int>(Layers::Bit(layer));
    proxy->m_collisionFilterMask = static_cast<int>(matrix_[layer]);
    impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &impl_->dispatcher);
    if (!object.isStaticOrKinematicObject()) object.activate(true);
}

// Compares one collider with what was last given to Bullet and carries over the differences. Work
// that would reorder the collider list or rebuild a compound is put into `readd` and `reshape`,
// because the callers are walking their lists while this runs.
void PhysicsWorld::SyncCollider(Collider& c, std::vector<Collider*>& readd,
                                std::vector<RigidBody*>& reshape) {
    const bool trigger = c.isTrigger && !c.IsCharacterController();
    // Becoming a trigger or ceasing to be one changes whether the collider belongs in a compound,
    // so it leaves and joins again.
    if (trigger != c.trackedTrigger_) {
        readd.push_back(&c);
        return;
    }
    if (c.childIndex_ >= 0 && c.body_) {
        RigidBody& body = *c.body_;
        if (c.shapeKey_ != c.CurrentShapeKey()) {
            // A body is queued once, even if several of its children changed size in the same
            // step.
            if (std::find(reshape.begin(), reshape.end(), &body) == reshape.end())
                reshape.push_back(&body);
            return;
        }
        // A child that moved on its body (an animated part).
        const glm::quat inverseRotation = glm::inverse(body.GetTransform().Rotation());
        // Taken relative to the body, so a child that is merely carried along by it mostly
        // compares equal and costs nothing.
        glm::vec3 p = inverseRotation * (c.WorldCenter() - body.GetTransform().Position());
        glm::quat q = inverseRotation * c.WorldRotation();
        if (p != c.syncedPosition_ || q != c.syncedRotation_) {
            c.syncedPosition_ = p;
            c.syncedRotation_ = q;
            // The body's bounds are made again once, after all its children moved.
            body.compound_->updateChildTransform(c.childIndex_, ToBt(p, q), false);
            // The flag keeps the body from entering the list twice; SyncTransforms clears it.
            if (!body.childMoved_) {
                body.childMoved_ = true;
                movedBodies_.push_back(&body);
            }
        }
        return;
    }
    if (!c.standalone_) return;
    // Level geometry: placed when it joined.
    if (c.static_ && !c.body_ && !c.trackedTrigger_ && !c.IsCharacterController()) return;
    btCollisionObject& object = *c.standalone_;
    if (c.shapeKey_ != c.CurrentShapeKey()) {
        WakeAround(c);
        // The same Bullet object is kept, but it is out of the world while its shape is exchanged,
        // so no cached bounds or contacts refer to the old one.
        impl_->world.removeCollisionObject(&object);
        std::unique_ptr<btCollisionShape> shape = c.BuildShape();
        c.shapeKey_ = c.CurrentShapeKey();
        if (!shape) {
            c.shape_.reset();
            c.standalone_.reset();
            readd.push_back(&c);  // out, and it will not come back until it is fixed
            return;
        }
        object.setCollisionShape(shape.get());
        c.shape_ = std::move(shape);
        // Put back with the layer last synced; a changed layer is dealt with just below.
        impl_->world.addCollisionObject(&object, static_cast<int>(Layers::Bit(c.syncedLayer_)),
                                        static_cast<int>(matrix_[c.syncedLayer_]));
        WakeAround(c);
    }
    if (int layer = c.Object().Layer(); layer != c.syncedLayer_) {
        c.syncedLayer_ = layer;
        SetFilter(object, layer);
        WakeAround(c);
    }
    glm::vec3 p = c.WorldCenter();
    glm::quat q = c.WorldRotation();
    if (p != c.syncedPosition_ || q != c.syncedRotation_) {
        WakeAround(c);  // what rested on it at its old place
        c.syncedPosition_ = p;
        c.syncedRotation_ = q;
        object.setWorldTransform(ToBt(p, q));
        // The constructor turned off Bullet's refresh of all bounds, so an object that moves must
        // have its own refreshed or the broadphase would find it at its old place.
        impl_->world.updateSingleAabb(&object);
        WakeAround(c);
    }
}

// Moves the Bullet object to the transform's pose at once instead of at the next sync. The pose is
// recorded too, so SyncCollider then sees no move and wakes nobody for it.
void PhysicsWorld::PlaceStandalone(Collider& c) {
    if (!c.standalone_) return;
    c.syncedPosition_ = c.WorldCenter();
    c.syncedRotation_ = c.WorldRotation();
    c.standalone_->setWorldTransform(ToBt(c.syncedPosition_, c.syncedRotation_));
    impl_->world.updateSingleAabb(c.standalone_.get());
}

void PhysicsWorld::SyncBody(RigidBody& body) {
    if (!body.body_) return;
    // Settings are compared with the values last applied, so an unchanged body skips the inertia
    // and damping work.
    if (body.mass != body.appliedMass_ || body.isKinematic != body.appliedKinematic_ ||
        body.useGravity != body.appliedGravity_ || body.drag != body.appliedDrag_ ||
        body.angularDrag != body.appliedAngularDrag_)
        ApplyBodySettings(body);
    btRigidBody& rb = *body.body_;
    if (body.simulated_ && body.Object().Layer() != body.syncedLayer_) {
        body.syncedLayer_ = body.Object().Layer();
        SetFilter(rb, body.syncedLayer_);
    }
    glm::vec3 p = body.GetTransform().Position();
    glm::quat q = body.GetTransform().Rotation();
    // The transform still reads as it was last written or read, so no script moved it.
    if (p == body.syncedPosition_ && q == body.syncedRotation_) return;
    // Kinematic: Bullet derives its velocity from this move. Dynamic: a teleport.
    body.syncedPosition_ = p;
    body.syncedRotation_ = q;
    body.bulletPosition_ = p;
    body.bulletRotation_ = q;
    btTransform pose = ToBt(p, q);
    rb.setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, since Bullet takes the velocity from the
    // gap between the two. A dynamic body gets both, so a teleport is not taken for motion.
    if (!body.appliedKinematic_) {
        rb.setInterpolationWorldTransform(pose);
        if (body.simulated_) rb.activate(true);
    }
    if (body.simulated_) impl_->world.updateSingleAabb(&rb);
}

// Brings Bullet up to date with the scene in a fixed order: bodies, colliders, bounds of bodies
// whose children moved, compounds to rebuild, and last the colliders to take out and add again.
// The last two wait until the walks are over, because they change the lists.
void PhysicsWorld::SyncTransforms() {
    // Kept from step to step: a step that changes nothing allocates nothing.
    std::vector<Collider*>& readd = readd_;
    std::vector<RigidBody*>& reshape = reshape_;
    readd.clear();
    reshape.clear();
    movedBodies_.clear();
    // Bodies first: their children are placed relative to them.
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        SyncCollider(*colliders_[i], readd, reshape);
    for (RigidBody* body : movedBodies_) {
        body->childMoved_ = false;
        if (!body->compound_) continue;
        // The children were moved without touching the compound's bounds, so these are made here
        // once per body, and after them the body's bounds in the broadphase.
        body->compound_->recalculateLocalAabb();
        if (body->simulated_) impl_->world.updateSingleAabb(body->body_.get());
    }
    for (RigidBody* body : reshape) {
        if (body->physics_ == this) RebuildBodyShape(*body);
    }
    for (Collider* c : readd) {
        Remove(*c);
        // Add decides afresh whether the collider joins a body or stands alone. One whose shape
        // cannot be built stays out.
        if (c->IsActiveAndEnabled()) Add(*c);
    }
}

// Copies the poses Bullet computed to the transforms of dynamic bodies. Kinematic ones are
// skipped, because there the transform leads and Bullet follows.
void PhysicsWorld::WriteBackBodies() {
    for (RigidBody* body : bodies_) {
        if (!body->simulated_ || body->appliedKinematic_) continue;
        const btTransform& t = body->body_->getWorldTransform();
        glm::vec3 p = ToGlm(t.getOrigin());
        glm::quat q = ToGlm(t.getRotation());
        if (p == body->bulletPosition_ && q == body->bulletRotation_) continue;  // asleep or still
        body->bulletPosition_ = p;
        body->bulletRotation_ = q;
        Transform& transform = body->GetTransform();
        transform.SetPosition(p);
        transform.SetRotation(q);
        // Compare against what the transform hands back, so rounding is not a teleport.
        body->syncedPosition_ = transform.Position();
        body->syncedRotation_ = transform.Rotation();
    }
}

void PhysicsWorld::UpdateTriggers() {
    // Begin and End bracket the touches of one step, so the tracker can compare them with those of
    // the step before.
    tracker_.Begin();
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        Collider& trigger = *triggers_[i];
        if (!trigger.standalone_) continue;
        Impl::Contacts contacts(impl_->touches);
        // The mask and trigger settings stay at their defaults, which accept everything but the
        // trigger itself; layers and ignored pairs are checked in the loop.
        contacts.filter.physics = this;
        contacts.filter.self = trigger.standalone_.get();
        impl_->world.contactTest(trigger.standalone_.get(), contacts);
        const bool triggerMoves = trigger.body_ != nullptr;
        for (const Impl::Contacts::Touch& t : contacts.touches) {
            // Bullet also reports contacts that are near but apart. A gap of 0.00005 m still
            // counts as touching, one of 0.01 m does not.
            if (t.distance > kTouchTolerance) continue;
            auto& other = const_cast<Collider&>(*t.collider);
            const bool otherMoves = other.body_ != nullptr || other.IsCharacterController();
            // Two things that belong to no body, neither of them a controller, produce no event,
            // such as a fixed trigger and the wall it stands in.
            if (!triggerMoves && !otherMoves) continue;
            if (!LayersCollide(CollisionLayer(trigger), CollisionLayer(other))) continue;
            if (IsIgnoringCollision(trigger, other)) continue;
            tracker_.Touch(trigger, other);
        }
    }
    tracker_.End();
}

// Runs one fixed step in an order that matters: script changes go in before the simulation,
// results come out after it, and triggers are read last, so their events match the poses the
// objects now see.
void PhysicsWorld::PhysicsStep(World&, float dt) {
    SyncTransforms();
    // One step of exactly dt: the frame loop already runs fixed steps.
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBackBodies();
    // Triggers riding on bodies follow them before their overlaps are read.
    std::vector<Collider*>& readd = readd_;
    std::vector<RigidBody*>& reshape = reshape_;
    readd.clear();
    reshape.clear();
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        // Triggers without a body were placed by the sync above and the simulation does not move
        // them.
        if (triggers_[i]->body_) SyncCollider(*triggers_[i], readd, reshape);
    }
    for (Collider* c : readd) {
        // Waits until the loop is done, because Remove and Add alter triggers_.
        Remove(*c);
        if (c->IsActiveAndEnabled()) Add(*c);
    }
    UpdateTriggers();
}

// ---------------------------------------------------------------------------------------
// Queries

namespace {
// A query's own choice wins; UseGlobal falls back to the world's setting.
bool ResolveTriggers(QueryTriggers option, bool global) {
    switch (option) {
        case QueryTriggers::Ignore:
            return false;
        case QueryTriggers::Collide:
            return true;
        case QueryTriggers::UseGlobal:
            break;
    }
    return global;
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Unit direction and clamped length of a cast; false when there is nothing to cast (a
// zero direction or length is allowed and hits nothing; a value that is not a number is a
// caller's mistake).
bool CastLine(glm::vec3 origin, glm::vec3 direction, float maxDistance, glm::vec3& unit,
              float& length) {
    // An infinite maxDistance is allowed, unlike a value that is not a number; it is cut to
    // kMaxCastDistance below.
    if (!DM_ASSERT(Finite(origin) && Finite(direction) && !std::isnan(maxDistance),
                   "a cast from ({}, {}, {}) along ({}, {}, {}) for {} m: not finite", origin.x,
                   origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance)) {
        return false;
    }
    float len = glm::length(direction);
    // Too short a direction cannot be made a unit vector, so the cast ends before the division.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    unit = direction / len;
    length = std::min(maxDistance, PhysicsWorld::kMaxCastDistance);
    return true;
}

RaycastHit MakeHit(const Collider& c, glm::vec3 point, btVector3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    glm::vec3 n = ToGlm(normal);
    float len = glm::length(n);
    // If Bullet gives a zero normal, up is reported, so the caller still gets a unit vector.
    hit.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(&c);
    hit.object = &hit.collider->Object();
    hit.rigidBody = hit.collider->AttachedRigidBody();
    return hit;
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    glm::vec3 unit;
    float length;
    if (!CastLine(origin, direction, maxDistance, unit, length)) return std::nullopt;
    Impl::ClosestRay ray;
    ray.filter = Impl::Filter::Query(*this, mask, ResolveTriggers(triggers, queriesHitTriggers));
    impl_->world.rayTest(ToBt(origin), ToBt(origin + unit * length), ray);
    if (!ray.collider) return std::nullopt;
    // The fraction runs over the cast length: 0.25 of a 40 m ray is a hit at 10 m. The length is
    // in metres because CastLine made the direction a unit vector.
    float distance = ray.m_closestHitFraction * length;
    return MakeHit(*ray.collider, origin + unit * distance, ray.normal, distance);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> result;
    RaycastAll(result, origin, direction, maxDistance, mask, triggers);
    return result;
}

void PhysicsWorld::RaycastAll(std::vector<RaycastHit>& hits, glm::vec3 origin, glm::vec3 direction,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    // Old hits are dropped even when the cast turns out invalid, so the caller never reads results
    // of an earlier query.
    hits.clear();
    glm::vec3 unit;
    float length;
    if (!CastLine(origin, direction, maxDistance, unit, length)) return;
    Impl::AllRays ray(impl_->rayHits);
    ray.filter = Impl::Filter::Query(*this, mask, ResolveTriggers(triggers, queriesHitTriggers));
    impl_->world.rayTest(ToBt(origin), ToBt(origin + unit * length), ray);
    // A stable insertion sort: a ray crosses a handful of colliders, and std::stable_sort
    // would take a buffer from the heap on every query.
    for (std::size_t i = 1; i < ray.hits.size(); ++i) {
        // Lifts one hit out and shifts the farther ones up: fractions 0.6, 0.2, 0.4 become 0.2,
        // 0.6, 0.4 and then 0.2, 0.4, 0.6. The strict comparison keeps equal fractions in the
        // order Bullet reported them.
        const Impl::AllRays::Hit h = ray.hits[i];
        std::size_t j = i;
        for (; j > 0 && h.fraction < ray.hits[j - 1].fraction; --j) ray.hits[j] = ray.hits[j - 1];
        ray.hits[j] = h;
    }
    // A caller's kept list grows once, to room for a busy line of sight, not hit by hit.
    constexpr std::size_t kKeptHits = 16;
    // Three hits in a fresh list reserve 16 places; 20 hits reserve 20.
    if (hits.capacity() < ray.hits.size()) hits.reserve(std::max(ray.hits.size(), kKeptHits));
    for (const auto& h : ray.hits) {
        float distance = h.fraction * length;
        hits.push_back(MakeHit(*h.collider, origin + unit * distance, h.normal, distance));
    }
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers) {
    // A radius of zero or less, or one that is not a number, makes this a plain ray.
    if (!(radius > 0)) return Raycast(origin, direction, maxDistance, mask, triggers);
    glm::vec3 unit;
    float length;
    if (!CastLine(origin, direction, maxDistance, unit, length)) return std::nullopt;
    btSphereShape sphere(radius);
    Impl::ClosestSweep sweep;
    sweep.filter = Impl::Filter::Query(*this, mask, ResolveTriggers(triggers, queriesHitTriggers));
    sweep.direction = ToBt(unit);
    // Surfaces the sphere touches at its starting point are passed over, so the hit lies ahead.
    sweep.dropStartOverlaps = true;
    impl_->world.convexSweepTest(&sphere, ToBt(origin, glm::quat(1, 0, 0, 0)),
                                 ToBt(origin + unit * length, glm::quat(1, 0, 0, 0)), sweep);
    if (!sweep.collider) return std::nullopt;
    // The distance is how far the centre travels, not how far away the point is: a sphere of
    // radius 0.5 sent straight at a wall 10 m off reports about 9.5.
    return MakeHit(*sweep.collider, ToGlm(sweep.point), sweep.normal,
                   sweep.m_closestHitFraction * length);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> result;
    if (!DM_ASSERT(Finite(centre) && !std::isnan(radius),
                   "OverlapSphere at ({}, {}, {}) of radius {}: not finite", centre.x, centre.y,
                   centre.z, radius)) {
        return result;
    }
    if (!(radius >= 0)) return result;
    // Radius zero is allowed and asks what lies at a point; the tiny radius gives Bullet a shape
    // to test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(centre, glm::quat(1, 0, 0, 0)));
    Impl::Contacts contacts(impl_->touches);
    contacts.filter =
        Impl::Filter::Query(*this, mask, ResolveTriggers(triggers, queriesHitTriggers));
    // Contacts needs this to tell the probe from what it touches. The probe never joins the world.
    contacts.filter.self = &probe;
    impl_->world.contactTest(&probe, contacts);
    for (const auto& t : contacts.touches) {
        if (t.distance <= kTouchTolerance) result.push_back(const_cast<Collider*>(t.collider));
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// Character controller support

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::SweepController(
    const CharacterController& controller, glm::vec3 fromCentre, glm::vec3 delta) {
    float length = glm::length(delta);
    // A move too short to have a direction, or a controller that is out of the world, hits
    // nothing.
    if (!(length > 1e-7f) || !controller.shape_ || !controller.standalone_) return std::nullopt;
    Impl::ClosestSweep sweep;
    sweep.filter = Impl::Filter::Mover(*this, controller);
    sweep.direction = ToBt(delta / length);
    const auto* capsule = static_cast<const btConvexShape*>(controller.shape_.get());
    // The capsule is swept without rotation, whatever way the object is turned.
    const glm::quat upright(1, 0, 0, 0);
    impl_->world.convexSweepTest(capsule, ToBt(fromCentre, upright),
                                 ToBt(fromCentre + delta, upright), sweep);
    if (!sweep.collider) return std::nullopt;
    SweepHit hit;
    hit.point = ToGlm(sweep.point);
    glm::vec3 n = ToGlm(sweep.normal);
    // Without a usable normal the surface is taken to face straight against the move, and so
    // blocks it.
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -delta / length;
    // Measured along the move from the starting centre: a fraction of 0.5 on a 0.2 m move leaves
    // 0.1 m of free travel.
    hit.distance = sweep.m_closestHitFraction * length;
    hit.collider = const_cast<Collider*>(sweep.collider);
    return hit;
}

// A thin ray with the same filter as the controller's sweep, so both agree on what blocks the
// controller. Here `delta` carries direction and length together, and kMaxCastDistance does not
// apply.
std::optional<PhysicsWorld::SweepHit> PhysicsWorld::RayForController(
    const CharacterController& controller, glm::vec3 origin, glm::vec3 delta) {
    float length = glm::length(delta);
    if (!(length > 1e-7f) || !controller.standalone_) return std::nullopt;
    Impl::ClosestRay ray;
    ray.filter = Impl::Filter::Mover(*this, controller);
    impl_->world.rayTest(ToBt(origin), ToBt(origin + delta), ray);
    if (!ray.collider) return std::nullopt;
    SweepHit hit;
    hit.distance = ray.m_closestHitFraction * length;
    hit.point = origin + delta * ray.m_closestHitFraction;
    glm::vec3 n = ToGlm(ray.normal);
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
    hit.collider = const_cast<Collider*>(ray.collider);
    return hit;
}

}  // namespace engine
