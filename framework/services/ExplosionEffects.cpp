/*
 * Builds an explosion as one root object carrying fire, spark and smoke emitters, and plays a
 * randomly chosen sound at the same point. Explode passes the component's own settings to the
 * static Play, which needs only a world. The returned reference is good only while the short-lived
 * root exists.
 */
#include "framework/services/ExplosionEffects.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "framework/services/ParticlePresets.h"

namespace framework {

engine::SceneObject& ExplosionEffects::Explode(glm::vec3 position) {
    return Play(GetWorld(), position, scale, volume);
}

engine::SceneObject& ExplosionEffects::Play(engine::World& world, glm::vec3 position, float scale,
                                            float volume) {
    engine::SceneObject* made = nullptr;
    {
        engine::World::Batch batch(world);
        engine::SceneObject& root = world.CreateObject("Explosion");
        // Carries the root out of the batch's scope, which closes before the removal is scheduled
        // and the sound is played.
        made = &root;
        root.transform.SetPosition(position);
        root.SetLayer(engine::Layers::kIgnoreRaycast);

        // The fire ball; its flash lights up the surroundings for a moment.
        engine::ParticleEmitter& fire = ParticlePresets::Fire(root, 3.0f * scale, 0.9f);
        // Lengths and speeds grow with scale, but particle counts and times do not: at scale 2 the
        // burst is still 28, while the top speed is 11 and the flash range 28.
        fire.bursts = {{0.0f, 28}};
        fire.duration = 0.1f;
        fire.maxParticles = 40;
        fire.speed = {1.5f * scale, 5.5f * scale};
        fire.radius = 0.5f * scale;
        fire.gravity = -1.5f;
        fire.flash.enabled = true;
        fire.flash.color = {1.0f, 0.8f, 0.55f};
        fire.flash.intensity = 2.5f;
        fire.flash.range = 14.0f * scale;
        fire.flash.fadeTime = 0.45f;
        fire.destroyWhenDone = true;

        ParticlePresets::Sparks(root, 40, 15.0f * scale);

        // Smoke after the fire, rising and spreading.
        engine::ParticleEmitter& smoke = ParticlePresets::Smoke(root, 2.6f * scale, 3.6f);
        smoke.shape = engine::ParticleEmitter::Shape::Hemisphere;
        smoke.startDelay = 0.05f;
        // The burst of 12 plus about 10 more from 0.7 s at rate 14 stays below the limit of 30.
        smoke.bursts = {{0.0f, 12}};
        smoke.rate = 14.0f;
        smoke.duration = 0.7f;
        smoke.maxParticles = 30;
        smoke.speed = {0.6f * scale, 2.0f * scale};
        smoke.radius = 0.8f * scale;
    }
    // Gone with its last particle; at the latest after this, as when nothing runs particles.
    world.Destroy(made, 6.0f);

    engine::Random& r = world.random;
    if (auto* audio = world.System<engine::AudioSystem>()) {
        const std::string clip = "explosion_" + std::to_string(r.Range(1, 4));
        // A clip that is not found leaves the explosion silent; the visual effect is returned all
        // the same.
        if (auto sound = audio->Clips().Find(clip))
            engine::AudioSource::PlayClipAtPoint(world, sound, position, volume);
    }
    return *made;
}

}  // namespace framework
