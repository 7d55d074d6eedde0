/*
 * Delivers a blow as one or more sphere casts along the object's forward and sends each hit to
 * WeaponHit as player melee damage. The blow resolves within the MeleeFire call, so the caller
 * decides when it lands.
 */
#include "framework/lightweight/MeleeRay.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/weapons/WeaponHit.h"

namespace framework {

int MeleeRay::MeleeFire() {
    auto* physics = GetWorld().System<engine::PhysicsWorld>();
    if (!physics || range <= 0.0f) return 0;
    // The search starts at this object and climbs; what it finds is kept for later blows. With no
    // tagged object the attacker stays null and the blow still lands.
    if (!attacker) {
        for (engine::SceneObject* o = &Object(); o; o = o->Parent()) {
            if (o->CompareTag("Player")) {
                attacker = o;
                break;
            }
        }
    }
    physics->SyncTransforms();
    const engine::Transform& from = GetTransform();
    const glm::vec3 origin = from.Position();
    int struck = 0;
    for (int i = 0; i < std::max(1, projectileCount); ++i) {
        glm::vec3 direction = from.Forward();
        if (inaccuracy > 0.0f) {
            // Forward has length 1, so the offset is a share of the distance: 0.02 is up to 4 cm
            // each way at 2 m.
            direction += from.Right() * Rand().Range(-inaccuracy, inaccuracy) +
                         from.Up() * Rand().Range(-inaccuracy, inaccuracy);
            direction = glm::normalize(direction);
        }
        auto hit = physics->SphereCast(origin, radius, direction, range, hitMask,
                                       engine::QueryTriggers::Ignore);
        if (!hit || !hit->object) continue;
        DamageInfo info;
        info.amount = damage;
        info.point = hit->point;
        info.direction = direction;
        info.origin = origin;
        info.attacker = attacker.Get();
        info.byPlayer = true;
        info.melee = true;
        // Force times step gives an impulse: 500 newtons over a 0.02 s step is 10 newton-seconds.
        WeaponHit::Land(GetWorld(), *hit, info, direction * (force * Time().FixedDeltaTime()),
                        impactClip, 0.35f);
        ++struck;
    }
    // Counts casts, so two projectiles meeting the same collider add two.
    hitCount += struck;
    return struck;
}

}  // namespace framework
