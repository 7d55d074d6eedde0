#include "framework/services/ExplosionEffects.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/services/EffectFader.h"

namespace framework {

namespace {

engine::MaterialPtr Unlit(const char* name, glm::vec4 color) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->SetLit(false);
    return m;
}

EffectFader& Part(engine::World& world, engine::SceneObject& root, const char* name,
                  glm::vec3 position, engine::MaterialPtr material) {
    engine::SceneObject& o = world.CreateObject(name, &root);
    o.transform.SetPosition(position);
    if (material) o.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(), material);
    return o.AddComponent<EffectFader>();
}

}  // namespace

engine::SceneObject& ExplosionEffects::Explode(glm::vec3 position) {
    return Play(GetWorld(), position, scale, volume);
}

engine::SceneObject& ExplosionEffects::Play(engine::World& world, glm::vec3 position, float scale,
                                            float volume) {
    engine::World::Batch batch(world);
    engine::Random& r = world.random;
    engine::SceneObject& root = world.CreateObject("Explosion");
    root.transform.SetPosition(position);
    root.SetLayer(engine::Layers::kIgnoreRaycast);
    EffectFader& rootLife = root.AddComponent<EffectFader>();
    rootLife.life = 4.0f;

    // The flash lights up the surroundings for a moment.
    EffectFader& flash = Part(world, root, "Flash", position + glm::vec3(0, 0.5f, 0), nullptr);
    auto& light = flash.Object().AddComponent<engine::Light>(engine::Light::Type::Point);
    light.SetColor({1.0f, 0.85f, 0.6f, 1.0f});
    light.SetRange(14.0f * scale);
    flash.startLight = 5.0f;
    flash.life = 0.35f;

    // A white-hot core inside a fire ball that swells and cools to red.
    EffectFader& core = Part(world, root, "Core", position, Unlit("Core", {1, 1, 0.85f, 1}));
    core.startScale = glm::vec3(0.6f * scale);
    core.endScale = glm::vec3(2.4f * scale);
    core.startColor = {1.0f, 1.0f, 0.85f, 1.0f};
    core.endColor = {1.0f, 0.7f, 0.2f, 0.0f};
    core.life = 0.22f;
    EffectFader& fire = Part(world, root, "Fire Ball", position + glm::vec3(0, 0.3f * scale, 0),
                             Unlit("Fire", {1, 0.8f, 0.3f, 1}));
    fire.startScale = glm::vec3(1.0f * scale);
    fire.endScale = glm::vec3(4.2f * scale);
    fire.startColor = {1.0f, 0.82f, 0.35f, 0.95f};
    fire.endColor = {0.7f, 0.12f, 0.02f, 0.0f};
    fire.velocity = {0.0f, 1.5f, 0.0f};
    fire.life = 0.7f;

    // Smoke rises, spreads and thins out after the fire.
    for (int i = 0; i < 7; ++i) {
        const glm::vec3 off(r.Range(-0.8f, 0.8f), r.Range(0.2f, 1.0f), r.Range(-0.8f, 0.8f));
        EffectFader& smoke = Part(world, root, "Smoke", position + off * scale,
                                  Unlit("Smoke", {0.15f, 0.14f, 0.13f, 0.75f}));
        smoke.delay = r.Range(0.05f, 0.3f);
        smoke.startScale = glm::vec3(1.2f * scale);
        smoke.endScale = glm::vec3(r.Range(3.5f, 5.0f) * scale);
        smoke.startColor = {0.16f, 0.15f, 0.14f, 0.8f};
        smoke.endColor = {0.4f, 0.4f, 0.4f, 0.0f};
        smoke.velocity = glm::vec3(off.x, r.Range(1.2f, 2.4f), off.z);
        smoke.drag = 0.6f;
        smoke.life = r.Range(2.2f, 3.4f);
    }
    // Embers thrown out and falling.
    for (int i = 0; i < 12; ++i) {
        EffectFader& ember = Part(world, root, "Ember", position + glm::vec3(0, 0.3f, 0),
                                  Unlit("Ember", {1.0f, 0.6f, 0.15f, 1.0f}));
        const glm::vec3 dir(r.Range(-1.0f, 1.0f), r.Range(0.3f, 1.2f), r.Range(-1.0f, 1.0f));
        ember.velocity = dir * r.Range(5.0f, 10.0f) * scale;
        ember.gravity = 9.8f;
        ember.startScale = ember.endScale = glm::vec3(0.09f);
        ember.startColor = {1.0f, 0.75f, 0.3f, 1.0f};
        ember.endColor = {0.9f, 0.2f, 0.05f, 0.0f};
        ember.life = r.Range(0.5f, 1.0f);
    }

    if (auto* audio = world.System<engine::AudioSystem>()) {
        const std::string clip = "explosion_" + std::to_string(r.Range(1, 4));
        if (auto sound = audio->Clips().Find(clip))
            engine::AudioSource::PlayClipAtPoint(world, sound, position, volume);
    }
    return root;
}

}  // namespace framework
