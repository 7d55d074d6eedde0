/*
 * Builds ready-tuned particle emitters on a caller's object and hands back a reference, so the
 * caller can go on to set rate, shape or floor height. Each preset adds a new emitter component on
 * every call; calling one twice on an object stacks two emitters. The materials behind them are
 * made on first use and then shared by the whole program, which is why changing one through any
 * emitter changes the look of the others using it.
 */
#include "framework/services/ParticlePresets.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"

namespace framework {

using engine::ParticleCurve;
using engine::ParticleEmitter;
using engine::ParticleGradient;
using engine::ParticleMaterial;

const engine::ParticleMaterialPtr& ParticlePresets::FireMaterial() {
    // Blended, not added: over snow or sky an added orange would only show as white.
    static const auto m = std::make_shared<ParticleMaterial>("Fire", ParticleMaterial::Blend::Alpha,
                                                             ParticleMaterial::Puff());
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so the returned reference stays valid and callers get the same material each time.
    return m;
}

// Uses the same blend and puff image as the fire but is a separate material, so the two kinds are
// not merged into one.
const engine::ParticleMaterialPtr& ParticlePresets::SmokeMaterial() {
    static const auto m = std::make_shared<ParticleMaterial>(
        "Smoke", ParticleMaterial::Blend::Alpha, ParticleMaterial::Puff());
    return m;
}

const engine::ParticleMaterialPtr& ParticlePresets::SparkMaterial() {
    static const auto m =
        std::make_shared<ParticleMaterial>("Sparks", ParticleMaterial::Blend::Additive);
    return m;
}

const engine::ParticleMaterialPtr& ParticlePresets::CasingMaterial() {
    // A case lying across a square sprite: a bright band down its middle (the light along
    // the cylinder), darker edges, a rim at the base; transparent around it.
    static const auto m = [] {
        constexpr int kSide = 32;
        auto image = std::make_shared<engine::Image>(kSide, kSide, glm::u8vec4(255, 255, 255, 0));
        for (int y = 4; y < kSide - 4; ++y) {
            for (int x = 11; x < kSide - 11; ++x) {
                // Distance from the sprite's middle, 0 at the centre line. At x = 15 it is about
                // 0.10 and the shade comes to 254; at the edge columns 11 and 20 it is about 0.88,
                // giving 166. The shade thus stays between 0 and 1 and fits a byte, also after the
                // rim's factor.
                const float across =
                    std::abs((static_cast<float>(x) + 0.5f) / kSide - 0.5f) / 0.16f;
                float shade = 1.0f - 0.45f * across * across;
                if (y < 7) shade *= 0.75f;  // the rim
                const auto v = static_cast<std::uint8_t>(std::lround(255.0f * shade));
                image->Set(x, y, {v, v, v, 255});
            }
        }
        return std::make_shared<ParticleMaterial>("Casings", ParticleMaterial::Blend::Alpha, image);
    }();
    return m;
}

ParticleEmitter& ParticlePresets::Casings(engine::SceneObject& object, float length,
                                          glm::vec3 color) {
    auto& e = object.AddComponent<ParticleEmitter>();
    e.material = CasingMaterial();
    e.playOnEnable = false;
    e.shape = ParticleEmitter::Shape::Cone;
    e.coneAngle = 18.0f;
    e.maxParticles = 24;
    e.lifetime = {2.5f, 3.0f};
    e.speed = {1.6f, 2.4f};
    // The case covers 24 of the sprite's 32 rows, so the sprite has to be larger than the case:
    // 1.4 * 0.75 makes it 1.05 times `length`.
    e.size = {length * 1.4f, length * 1.4f};  // the case fills the middle of its sprite
    e.spin = {500.0f, 1100.0f};
    e.gravity = 9.8f;
    e.bounce = 0.35f;
    e.colorA = glm::vec4(color, 1.0f);
    e.colorB = glm::vec4(color * 0.8f, 1.0f);
    // Fades over the last fifth of the life: a case living 3 s starts to vanish at 2.4 s.
    e.colorOverLife = ParticleGradient().Add(0.8f, {1, 1, 1, 1}).Add(1.0f, {1, 1, 1, 0});
    return e;
}

ParticleEmitter& ParticlePresets::Fire(engine::SceneObject& object, float size, float lifetime) {
    auto& e = object.AddComponent<ParticleEmitter>();
    e.material = FireMaterial();
    e.lifetime = {lifetime * 0.6f, lifetime};
    e.size = {size * 0.6f, size};
    e.spin = {-120.0f, 120.0f};
    // Negative gravity lifts the puffs, and the drag keeps that rise from building up speed
    // freely.
    e.gravity = -2.0f;
    e.drag = 2.5f;
    e.sizeOverLife = ParticleCurve().Add(0.0f, 0.5f).Add(0.3f, 1.2f).Add(1.0f, 1.6f);
    e.colorA = {1.0f, 0.9f, 0.6f, 1.0f};
    e.colorB = {1.0f, 0.7f, 0.3f, 1.0f};
    e.colorOverLife = ParticleGradient()
                          .Add(0.0f, {1.0f, 1.0f, 0.9f, 0.95f})
                          .Add(0.3f, {1.0f, 0.62f, 0.22f, 0.9f})
                          .Add(0.65f, {0.65f, 0.16f, 0.05f, 0.6f})
                          .Add(1.0f, {0.15f, 0.1f, 0.08f, 0.0f});
    return e;
}

ParticleEmitter& ParticlePresets::Smoke(engine::SceneObject& object, float size, float lifetime) {
    auto& e = object.AddComponent<ParticleEmitter>();
    e.material = SmokeMaterial();
    e.lifetime = {lifetime * 0.65f, lifetime};
    e.size = {size * 0.6f, size};
    e.spin = {-25.0f, 25.0f};
    e.gravity = -0.5f;
    e.drag = 0.6f;
    e.sizeOverLife = ParticleCurve::Linear(0.75f, 2.8f);
    e.colorA = {0.07f, 0.07f, 0.07f, 1.0f};
    e.colorB = {0.2f, 0.19f, 0.18f, 1.0f};
    // Starting at zero alpha lets a puff swell into view instead of popping in; one living 4 s is
    // at its densest after 0.4 s. Factors above 1 lighten the dark base colours as the smoke
    // thins: 0.07 * 2.2 is about 0.15.
    e.colorOverLife = ParticleGradient()
                          .Add(0.0f, {1.0f, 1.0f, 1.0f, 0.0f})
                          .Add(0.1f, {1.0f, 1.0f, 1.0f, 0.85f})
                          .Add(0.55f, {1.4f, 1.4f, 1.4f, 0.55f})
                          .Add(1.0f, {2.2f, 2.2f, 2.2f, 0.0f});
    return e;
}

ParticleEmitter& ParticlePresets::Sparks(engine::SceneObject& object, int count, float speed) {
    auto& e = object.AddComponent<ParticleEmitter>();
    e.material = SparkMaterial();
    e.shape = ParticleEmitter::Shape::Hemisphere;
    e.bursts = {{0.0f, count}};
    e.duration = 0.1f;
    // Room for exactly the one burst, which goes off at time 0. The sparks live 0.5 to 1.4 s, well
    // past the emitter's 0.1 s duration.
    e.maxParticles = count;
    e.lifetime = {0.5f, 1.4f};
    e.speed = {speed * 0.4f, speed};
    e.size = {0.05f, 0.13f};
    e.velocityStretch = 0.04f;
    e.gravity = 9.8f;
    e.drag = 0.5f;
    e.colorA = {1.0f, 0.9f, 0.6f, 1.0f};
    e.colorB = {1.0f, 0.6f, 0.2f, 1.0f};
    e.colorOverLife = ParticleGradient::Linear({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.3f, 0.05f, 0.0f});
    return e;
}

}  // namespace framework
