#pragma once
// MeleeRay: the lightweight weapon set's short attack, on an object that points where the
// blow goes (under the camera). MeleeFire casts, once per projectile, a sphere of `radius`
// from the object along its forward, `range` long, each turned off line by a random amount
// up to `inaccuracy` (of the range, either way). The first collider met on `hitMask` takes
// `damage` through the same path as a bullet (WeaponHit: DamageReceiver, else the "Damage"
// message), marked as melee and as the player's, with `force` newtons pushing a body over
// one physics step. A miss does nothing.
//
// No hooks; the knife and the gun's strike (meleeWeapon) call MeleeFire.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class SceneObject;
}

namespace framework {

class MeleeRay : public engine::Component {
public:
    float inaccuracy = 0.02f;
    float damage = 50.0f;
    float range = 2.0f;    // metres
    float force = 500.0f;  // newtons, over one physics step
    int projectileCount = 1;
    float radius = 0.1f;  // of the swept sphere, metres
    engine::LayerMask hitMask = ~(engine::Layers::Bit(engine::Layers::kIgnoreRaycast) |
                                  engine::Layers::Bit(11));  // all but the player
    std::string impactClip = "bullet_impact";
    // Who strikes, for the receivers; the object tagged "Player" above this one when empty.
    engine::Handle<engine::SceneObject> attacker;

    int hitCount = 0;  // colliders struck since the level started

    // One blow now; returns how many casts struck something.
    int MeleeFire();
};

}  // namespace framework
