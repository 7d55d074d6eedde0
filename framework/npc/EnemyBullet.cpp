/*
 * Flies NPC bullets, delivers their damage and recycles them. Spawn takes a bullet from the pool
 * or builds one, Update moves it a step per frame behind a ray, and Hit settles the first thing
 * struck that is not the shooter's. Both a hit and a full flight end in PutAway, which keeps the
 * object for a later Spawn or destroys it. spent_ ties these together: it stops Update on a
 * finished bullet, and Spawn must clear it on reuse.
 */
#include "framework/npc/EnemyBullet.h"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "framework/npc/BodyPartDamage.h"
#include "framework/npc/HitBearing.h"
#include "framework/npc/HitZone.h"
#include "framework/npc/NpcHooks.h"
#include "framework/npc/NpcVitals.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/ObjectPool.h"
#include "framework/weapons/ImpactEffects.h"

namespace framework {

namespace {

engine::MaterialPtr TracerMaterial() {
    // Built on the first call and shared by all tracers, so new bullets add no materials.
    static const engine::MaterialPtr material = [] {
        auto m = std::make_shared<engine::Material>("Tracer", glm::vec4(1.0f, 0.85f, 0.45f, 1.0f));
        m->SetLit(false);
        return m;
    }();
    return material;
}

// Spent bullets kept for the next shots at most; past that a spent one is destroyed.
constexpr std::size_t kKeptBullets = 256;

// Climbs from the struck object, because the collider may sit on a child of the object tagged as
// the player.
engine::SceneObject* PlayerRootOf(engine::SceneObject& hit) {
    for (engine::SceneObject* o = &hit; o; o = o->Parent()) {
        if (o->CompareTag("Player")) return o;
    }
    return nullptr;
}

}  // namespace

EnemyBullet& EnemyBullet::Spawn(engine::World& world, glm::vec3 origin, glm::vec3 direction,
                                const Settings& settings, engine::SceneObject* shooter) {
    const auto aim = [&](engine::SceneObject& object) {
        object.transform.SetPosition(origin);
        // A direction of almost no length cannot be normalized, so the rotation is left as it was.
        if (glm::length(direction) > 1e-6f)
            object.transform.SetRotation(
                engine::Transform::LookRotation(glm::normalize(direction)));
    };
    // A reused bullet still carries its last flight. Without the resets below it would count as
    // spent, or start with its distance already used up. It is activated only after it is placed
    // and set up.
    if (EnemyBullet* bullet = ObjectPool<EnemyBullet>::Of(world).Take()) {
        aim(bullet->Object());
        bullet->settings = settings;
        bullet->shooter = shooter;
        bullet->travelled_ = 0.0f;
        bullet->spent_ = false;
        bullet->Object().SetActive(true);
        return *bullet;
    }
    engine::World::Batch batch(world);
    engine::SceneObject& object = world.CreateObject("EnemyBullet");
    object.SetLayer(engine::Layers::kIgnoreRaycast);
    aim(object);
    // The tracer trails the bullet: a thin streak behind its nose.
    engine::ModelBuilder(object).Part("Tracer", engine::Mesh::Box(), TracerMaterial(),
                                      glm::vec3(0.0f, 0.0f, -0.6f),
                                      glm::vec3(0.025f, 0.025f, 1.2f));
    auto& bullet = object.AddComponent<EnemyBullet>();
    bullet.settings = settings;
    bullet.shooter = shooter;
    return bullet;
}

void EnemyBullet::PutAway() {
    spent_ = true;
    auto& pool = ObjectPool<EnemyBullet>::Of(GetWorld());
    if (pool.Kept() < kKeptBullets) {
        pool.Give(*this);
        return;
    }
    GetWorld().Destroy(&Object());
}

// Once the shooter is gone this is false for every object, so the bullet can then hit anything in
// its mask.
bool EnemyBullet::IsShooters(const engine::SceneObject& object) const {
    const engine::SceneObject* s = shooter.Get();
    return s && (&object == s || object.IsDescendantOf(*s));
}

void EnemyBullet::Update() {
    if (spent_) return;
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    const float dt = Time().DeltaTime();
    // Without physics the bullet could never hit, so it is put away; with no time passed it just
    // waits for the next frame.
    if (!physics || dt <= 0.0f) {
        if (!physics) PutAway();
        return;
    }
    engine::Transform& t = GetTransform();
    const glm::vec3 from = t.Position();
    const glm::vec3 direction = t.Forward();
    // At 140 m/s and 60 frames a second a step is about 2.3 m. After 249 of 250 m only 1 m is
    // left, so the bullet never passes its range.
    const float step = std::min(settings.speed * dt, settings.maxDistance - travelled_);
    physics->RaycastAll(hits_, from, direction, step, settings.mask, engine::QueryTriggers::Ignore);
    // The first entry that is not the shooter's is taken, so this relies on the list running from
    // near to far.
    for (const engine::RaycastHit& hit : hits_) {
        if (!hit.object || IsShooters(*hit.object)) continue;
        Hit(hit, direction);
        return;
    }
    t.SetPosition(from + direction * step);
    travelled_ += step;
    if (travelled_ >= settings.maxDistance) PutAway();
}

void EnemyBullet::Hit(const engine::RaycastHit& hit, glm::vec3 direction) {
    // Marked before any damage or hook runs, so the bullet already counts as finished while other
    // code reacts to the hit.
    spent_ = true;
    // Moved first, because the attacker position below falls back to the bullet's own place when
    // the shooter no longer exists.
    GetTransform().SetPosition(hit.point);
    engine::World& world = GetWorld();
    engine::SceneObject* attacker = shooter.Get();
    const glm::vec3 attackerPosition =
        attacker ? attacker->transform.Position() : GetTransform().Position();
    engine::Transform* attackerTransform = attacker ? &attacker->transform : nullptr;

    // Only one branch runs, so a hit is dealt once even where a part sits below an NpcVitals. The
    // zone and part must be on the struck object itself; plain vitals may be on a parent.
    if (engine::SceneObject* player = PlayerRootOf(*hit.object)) {
        if (settings.harmsPlayer) {
            const float bearing =
                HitBearing::Bearing(player->transform.Forward(), direction, hit.point);
            // A bearing that belongs to no side skips the hook, but the damage below still
            // applies.
            if (auto side = HitBearing::SideOf(bearing)) {
                if (NpcHooks* hooks = NpcHooks::Find(world); hooks && hooks->onPlayerHitFrom)
                    hooks->onPlayerHitFrom(*side);
            }
            if (auto* vitals = player->GetComponent<PlayerVitals>())
                vitals->ApplyDamage(settings.damage, attacker, false);
        }
    } else if (auto* zone = hit.object->GetComponent<HitZone>()) {
        zone->ApplyHit(settings.damage, direction, attackerPosition, attackerTransform, false,
                       settings.shooterFaction);
    } else if (auto* part = hit.object->GetComponent<BodyPartDamage>()) {
        part->ApplyDamage(settings.damage, direction, attackerPosition, attackerTransform, false,
                          false, settings.bodyForce);
    } else if (auto* vitals = hit.object->GetComponentInParent<NpcVitals>()) {
        vitals->ApplyDamage(settings.damage, direction, attackerPosition, attackerTransform, false,
                            false, hit.rigidBody, settings.bodyForce);
    }
    // This push is apart from the damage branches and also reaches bodies that take no damage. An
    // impulse of 3 N s gives a loose 3 kg prop 1 m/s.
    if (hit.rigidBody && !hit.rigidBody->isKinematic)
        hit.rigidBody->AddForce(direction * settings.bodyForce, engine::ForceMode::Impulse);
    // The player sees where rounds land around it; on the player itself the pain shows.
    if (!PlayerRootOf(*hit.object)) {
        engine::SceneObject* carrier = hit.rigidBody ? &hit.rigidBody->Object() : nullptr;
        ImpactEffects::Of(world).Hit(world, ImpactSurface::Of(*hit.object), hit.point, hit.normal,
                                     carrier);
    }
    // Comes last because it may give this bullet back or destroy its object.
    PutAway();
}

}  // namespace framework
