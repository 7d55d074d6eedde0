#pragma once
// ParticlePresets: the looks every fire, smoke and spark of the game shares, as emitters
// added to an object: the big explosion, the targets' explosions, burning wrecks, smoke
// columns. Each preset sets the look (material, colour and size over life, spin, rise or
// fall); the caller sets how many, how fast and for how long. The materials are shared,
// so all fire goes out in one draw, all smoke in another.
#include "engine/render/ParticleEmitter.h"

namespace engine {
class SceneObject;
}

namespace framework {

class ParticlePresets {
public:
    // Puffs that rise, swell and cool from white through orange and red to dark: `size`
    // metres across at most, living up to `lifetime` seconds.
    static engine::ParticleEmitter& Fire(engine::SceneObject& object, float size, float lifetime);
    // Dark smoke that rises, spreads and thins out.
    static engine::ParticleEmitter& Smoke(engine::SceneObject& object, float size, float lifetime);
    // One burst of `count` sparks thrown up and out at up to `speed` m/s, falling as streaks.
    static engine::ParticleEmitter& Sparks(engine::SceneObject& object, int count, float speed);

    static const engine::ParticleMaterialPtr& FireMaterial();
    static const engine::ParticleMaterialPtr& SmokeMaterial();
    static const engine::ParticleMaterialPtr& SparkMaterial();
};

}  // namespace framework
