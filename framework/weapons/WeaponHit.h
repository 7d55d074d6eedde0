#pragma once
// WeaponHit: what one hit of the player's weapon does where it lands, the same for a bullet
// and a blade: a dynamic body takes the push, the impact shows by what was hit
// (ImpactEffects: sparks, dust, splinters or blood, a hole on the body when one was hit, so
// it moves with it) with its sound, and the damage goes through
// DamageReceiver::Deliver (a receiver on the object or its parents, else the "Damage"
// message). The push comes first: a receiver may remove the object.
//
// Used by WeaponHandler and by the lightweight weapon set (its gun and melee ray).
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/physics/RaycastHit.h"
#include "framework/damage/DamageReceiver.h"

namespace engine {
class World;
}

namespace framework {

class WeaponHit {
public:
    // `impulse` in newton-seconds; an empty `impactClip` plays no sound.
    static void Land(engine::World& world, const engine::RaycastHit& hit, const DamageInfo& info,
                     glm::vec3 impulse, std::string_view impactClip, float impactVolume = 0.5f);
};

}  // namespace framework
