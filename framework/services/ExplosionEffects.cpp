#include "framework/services/ExplosionEffects.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleEmitter.h"

namespace framework {

namespace {

using engine::ParticleEmitter;
using engine::ParticleMaterial;

// Shared by every explosion, so all their fire goes out in one draw, all their smoke in
// another.
const engine::ParticleMaterialPtr& Fire() {
    // Blended, not added: over snow or sky an added orange would only show as white.
    static const auto m = std::make_shared<ParticleMaterial>(
        "Explosion Fire", ParticleMaterial::Blend::Alpha, ParticleMaterial::Puff());
    return m;
}
const engine::ParticleMaterialPtr& Sparks() {
    static const auto m =
        std::make_shared<ParticleMaterial>("Explosion Sparks", ParticleMaterial::Blend::Additive);
    return m;
}
const engine::ParticleMaterialPtr& Smoke() {
    static const auto m = std::make_shared<ParticleMaterial>(
        "Explosion Smoke", ParticleMaterial::Blend::Alpha, ParticleMaterial::Puff());
    return m;
}

}  // namespace

engine::SceneObject& ExplosionEffects::Explode(glm::vec3 position) {
    return Play(GetWorld(), position, scale, volume);
}

engine::SceneObject& ExplosionEffects::Play(engine::World& world, glm::vec3 position, float scale,
                                            float volume) {
    engine::SceneObject* made = nullptr;
    {
        engine::World::Batch batch(world);
        engine::SceneObject& root = world.CreateObject("Explosion");
        made = &root;
        root.transform.SetPosition(position);
        root.SetLayer(engine::Layers::kIgnoreRaycast);

        // A white-hot ball that swells, cools to orange and red and rises; its flash
        // lights up the surroundings for a moment.
        auto& fire = root.AddComponent<ParticleEmitter>();
        fire.material = Fire();
        fire.bursts = {{0.0f, 28}};
        fire.duration = 0.1f;
        fire.maxParticles = 40;
        fire.lifetime = {0.45f, 0.9f};
        fire.speed = {1.5f * scale, 5.5f * scale};
        fire.size = {1.6f * scale, 3.0f * scale};
        fire.radius = 0.5f * scale;
        fire.spin = {-90.0f, 90.0f};
        fire.drag = 3.0f;
        fire.gravity = -1.5f;
        fire.sizeOverLife = engine::ParticleCurve::Linear(0.6f, 1.7f);
        fire.colorA = {1.0f, 0.9f, 0.6f, 1.0f};
        fire.colorB = {1.0f, 0.7f, 0.3f, 1.0f};
        fire.colorOverLife = engine::ParticleGradient()
                                 .Add(0.0f, {1.0f, 1.0f, 0.9f, 0.95f})
                                 .Add(0.3f, {1.0f, 0.62f, 0.22f, 0.9f})
                                 .Add(0.65f, {0.65f, 0.16f, 0.05f, 0.6f})
                                 .Add(1.0f, {0.15f, 0.1f, 0.08f, 0.0f});
        fire.flash.enabled = true;
        fire.flash.color = {1.0f, 0.8f, 0.55f};
        fire.flash.intensity = 2.5f;
        fire.flash.range = 14.0f * scale;
        fire.flash.fadeTime = 0.45f;
        fire.destroyWhenDone = true;

        // Sparks thrown out and falling, drawn as streaks.
        auto& sparks = root.AddComponent<ParticleEmitter>();
        sparks.material = Sparks();
        sparks.shape = ParticleEmitter::Shape::Hemisphere;
        sparks.bursts = {{0.0f, 40}};
        sparks.duration = 0.1f;
        sparks.maxParticles = 50;
        sparks.lifetime = {0.4f, 1.1f};
        sparks.speed = {6.0f * scale, 15.0f * scale};
        sparks.size = {0.05f, 0.1f};
        sparks.velocityStretch = 0.035f;
        sparks.gravity = 9.8f;
        sparks.drag = 0.6f;
        sparks.colorA = {1.0f, 0.9f, 0.6f, 1.0f};
        sparks.colorB = {1.0f, 0.6f, 0.2f, 1.0f};
        sparks.colorOverLife =
            engine::ParticleGradient::Linear({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.3f, 0.05f, 0.0f});

        // Dark smoke that rises, spreads and thins out after the fire.
        auto& smoke = root.AddComponent<ParticleEmitter>();
        smoke.material = Smoke();
        smoke.shape = ParticleEmitter::Shape::Hemisphere;
        smoke.startDelay = 0.05f;
        smoke.bursts = {{0.0f, 12}};
        smoke.rate = 14.0f;
        smoke.duration = 0.7f;
        smoke.maxParticles = 30;
        smoke.lifetime = {2.2f, 3.6f};
        smoke.speed = {0.6f * scale, 2.0f * scale};
        smoke.size = {1.6f * scale, 2.6f * scale};
        smoke.radius = 0.8f * scale;
        smoke.spin = {-25.0f, 25.0f};
        smoke.drag = 1.0f;
        smoke.gravity = -0.9f;
        smoke.sizeOverLife = engine::ParticleCurve::Linear(0.7f, 2.6f);
        smoke.colorA = {0.13f, 0.12f, 0.11f, 1.0f};
        smoke.colorB = {0.22f, 0.21f, 0.2f, 1.0f};
        smoke.colorOverLife = engine::ParticleGradient()
                                  .Add(0.0f, {1.0f, 1.0f, 1.0f, 0.0f})
                                  .Add(0.12f, {1.0f, 1.0f, 1.0f, 0.8f})
                                  .Add(1.0f, {1.8f, 1.8f, 1.8f, 0.0f});
    }
    // Gone with its last particle; at the latest after this, as when nothing runs particles.
    world.Destroy(made, 6.0f);

    engine::Random& r = world.random;
    if (auto* audio = world.System<engine::AudioSystem>()) {
        const std::string clip = "explosion_" + std::to_string(r.Range(1, 4));
        if (auto sound = audio->Clips().Find(clip))
            engine::AudioSource::PlayClipAtPoint(world, sound, position, volume);
    }
    return *made;
}

}  // namespace framework
