/*
 * Turns one settings record into an explosion by calling the damage, effect and shake services in
 * turn, then adding the optional template. Go is const, so firing leaves the settings unchanged.
 */
#include "framework/props/PropBlast.h"

#include "engine/core/World.h"
#include "framework/services/CameraShake.h"
#include "framework/services/ExplosionEffects.h"
#include "framework/weapons/Grenade.h"

namespace framework {

int PropBlast::Go(engine::World& world, glm::vec3 centre, engine::SceneObject* attacker,
                  bool byPlayer, const engine::SceneObject* self) const {
    const int hurt =
        Grenade::Blast(world, centre, radius, damage, force, mask, attacker, byPlayer, self);
    ExplosionEffects::Play(world, centre, effectScale);
    // Shake reaches three times as far as damage: radius 6 is felt up to 18 m.
    CameraShake::ShakeFrom(world, centre, shake, radius * 3.0f);
    if (!extraTemplate.empty())
        world.Instantiate(extraTemplate, centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return hurt;
}

}  // namespace framework
