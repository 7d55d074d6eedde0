/*
 * Builds a thrown explosive as a physics object, lets a timed routine set it off, and works out
 * the damage and push of a blast. Launch builds through Create and then adds the thrower and the
 * motion; Start runs the fuse, which ends in Explode. Explode passes the object's own settings to
 * Blast, which is static and keeps no state between calls, so it needs no grenade to run.
 */
#include "framework/weapons/Grenade.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/damage/DamageReceiver.h"
#include "framework/services/CameraShake.h"
#include "framework/services/ExplosionEffects.h"

namespace framework {

engine::SceneObject& Grenade::Create(engine::World& world, glm::vec3 position) {
    engine::SceneObject* made = nullptr;
    {
        engine::World::Batch batch(world);
        engine::SceneObject& o = world.CreateObject("Thrown Grenade");
        o.transform.SetPosition(position);
        o.transform.SetLocalScale(glm::vec3(0.13f));
        o.AddComponent<engine::MeshRenderer>(
            engine::Mesh::Sphere(),
            std::make_shared<engine::Material>("Grenade", glm::vec4{0.2f, 0.28f, 0.16f, 1.0f}));
        // The 0.13 scale above brings this to a radius of 0.065 m.
        o.AddComponent<engine::SphereCollider>();  // radius 0.5 local: the mesh's size
        auto& body = o.AddComponent<engine::RigidBody>();
        body.mass = 0.4f;
        body.drag = 0.15f;
        body.angularDrag = 0.8f;
        o.AddComponent<Grenade>();
        made = &o;
    }
    return *made;
}

Grenade& Grenade::Launch(engine::World& world, glm::vec3 start, glm::vec3 velocity,
                         engine::SceneObject* thrower) {
    engine::SceneObject& object = Create(world, start);
    Grenade& grenade = *object.GetComponent<Grenade>();
    grenade.thrower = thrower;
    // The grenade starts at or near the thrower's body, so that pair of colliders is told not to
    // collide. Only a collider on the thrower's own object is looked up, and if one is missing the
    // throw goes ahead without this step.
    if (auto* physics = world.System<engine::PhysicsWorld>(); physics && thrower) {
        auto* own = object.GetComponent<engine::Collider>();
        if (auto* body = thrower->GetComponent<engine::Collider>(); own && body)
            physics->IgnoreCollision(*own, *body);
    }
    if (auto* body = object.GetComponent<engine::RigidBody>()) {
        body->SetVelocity(velocity);
        body->SetAngularVelocity(
            {world.random.Range(-8.0f, 8.0f), 0.0f, world.random.Range(-8.0f, 8.0f)});
    }
    return grenade;
}

void Grenade::Start() {
    StartRoutine("Fuse", Fuse());
}

engine::Routine Grenade::Fuse() {
    // fuseTime is read when the routine runs, which is why changing it right after Launch still
    // works.
    co_await engine::Wait::Seconds(fuseTime);
    Explode();
}

void Grenade::Explode() {
    if (exploded) return;
    // Set before the blast, so a call that comes back here while damage is being delivered returns
    // at once. It also makes the fuse harmless after an early explosion.
    exploded = true;
    engine::World& world = GetWorld();
    const glm::vec3 centre = GetTransform().Position();
    Blast(world, centre, radius, damage, force, blastMask, thrower.Get(), true, &Object());
    ExplosionEffects::Play(world, centre, 0.8f);
    CameraShake::ShakeFrom(world, centre, shake, radius * 3.0f);
    world.Destroy(&Object());
}

int Grenade::Blast(engine::World& world, glm::vec3 centre, float radius, float damage, float force,
                   engine::LayerMask mask, engine::SceneObject* attacker, bool byPlayer,
                   const engine::SceneObject* ignore) {
    auto* physics = world.System<engine::PhysicsWorld>();
    if (!physics || radius <= 0.0f) return 0;
    // Objects may have been moved this frame, so their colliders are brought up to date before the
    // queries below.
    physics->SyncTransforms();
    std::set<const void*> damaged;  // receivers (or message targets) already hit
    std::set<engine::RigidBody*> pushed;
    int count = 0;
    for (engine::Collider* collider :
         physics->OverlapSphere(centre, radius, mask, engine::QueryTriggers::Ignore)) {
        engine::SceneObject& object = collider->Object();
        if (ignore && (&object == ignore || object.IsDescendantOf(*ignore))) continue;

        // Cover: the first thing on the line from the centre to the collider must be it.
        const glm::vec3 aim = collider->WorldCenter();
        const glm::vec3 toAim = aim - centre;
        const float length = glm::length(toAim);
        // Closer than a millimetre there is no usable direction to divide out, so the cover test
        // is skipped and the target counts as exposed.
        if (length > 1e-3f) {
            auto first =
                physics->Raycast(centre, toAim / length, length + 0.05f,
                                 engine::Layers::kDefaultRaycast, engine::QueryTriggers::Ignore);
            // A parent or child of the target is part of it, so it gives no cover. The ray uses
            // the default raycast layers, not the blast mask, so a wall outside the mask still
            // shields.
            if (first && first->collider != collider && first->object &&
                !(first->object == &object || first->object->IsDescendantOf(object) ||
                  object.IsDescendantOf(*first->object))) {
                // The exploding object sits at the centre and may be the first thing hit; it is
                // not cover either.
                if (!ignore || !(first->object == ignore || first->object->IsDescendantOf(*ignore)))
                    continue;
            }
        }

        // Falloff uses the nearest point of the collider, not its centre, so large targets are not
        // underrated. With damage 200 and radius 7, 3.5 m gives 100, while 6.97 m gives about
        // 0.86, which is under 1 and dropped.
        const float distance = glm::distance(collider->ClosestPoint(centre), centre);
        const float amount = damage * std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
        if (amount >= 1.0f) {
            DamageReceiver* receiver = DamageReceiver::Find(object);
            const void* key = receiver ? static_cast<const void*>(receiver) : &object;
            // A body with several colliders is hit once, by the first that passes; the key is used
            // up even if Deliver then reports no damage.
            if (damaged.insert(key).second) {
                DamageInfo info;
                info.amount = amount;
                info.point = aim;
                info.direction = length > 1e-3f ? toAim / length : glm::vec3(0.0f);
                info.origin = centre;
                info.attacker = attacker;
                info.byPlayer = byPlayer;
                info.explosion = true;
                if (DamageReceiver::Deliver(object, info)) ++count;
            }
        }
        if (engine::RigidBody* body = collider->AttachedRigidBody();
            body && !body->isKinematic && pushed.insert(body).second) {
            // Multiplying by mass cancels the body's weight: at force 12, a 0.4 kg body gets 4.8
            // and an 80 kg one 960, both a change of 12 m/s before falloff. Bodies are pushed even
            // where the damage was too small to deliver.
            body->AddExplosionForce(force * body->mass, centre, radius, 1.0f,
                                    engine::ForceMode::Impulse);
        }
    }
    return count;
}

}  // namespace framework
