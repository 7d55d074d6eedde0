/*
 * Works through one hit in order: push, visible impact, sound, damage. A hit without an object
 * ends at once, and a missing body, audio system or clip skips only its own step, so damage is
 * still delivered.
 */
#include "framework/weapons/WeaponHit.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "framework/damage/ImpactSurface.h"
#include "framework/weapons/ImpactEffects.h"

namespace framework {

void WeaponHit::Land(engine::World& world, const engine::RaycastHit& hit, const DamageInfo& info,
                     glm::vec3 impulse, std::string_view impactClip, float impactVolume) {
    if (!hit.object) return;
    if (engine::RigidBody* body = hit.rigidBody; body && !body->isKinematic)
        body->AddForce(impulse, engine::ForceMode::Impulse);
    // A kinematic body takes no push but still becomes the carrier, while geometry without a body
    // passes null.
    engine::SceneObject* carrier = hit.rigidBody ? &hit.rigidBody->Object() : nullptr;
    ImpactEffects::Of(world).Hit(world, ImpactSurface::Of(*hit.object), hit.point, hit.normal,
                                 carrier);
    auto* audio = world.System<engine::AudioSystem>();
    if (audio && !impactClip.empty()) {
        if (auto clip = audio->Clips().Find(std::string(impactClip)))
            engine::AudioSource::PlayClipAtPoint(world, clip, hit.point, impactVolume);
    }
    DamageReceiver::Deliver(*hit.object, info);
}

}  // namespace framework
