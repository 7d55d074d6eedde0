#pragma once
// ParticlePresets: the looks every fire, smoke and spark of the game shares, as emitters
// added to an object: the big explosion, the targets' explosions, burning wrecks, smoke
// columns. Each preset sets the look (material, colour and size over life, spin, rise or
// fall); the caller sets how many, how fast and for how long. The materials are shared,
// so all fire goes out in one draw, all smoke in another.
#include <glm/vec3.hpp>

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

    // Spent cases thrown out of a gun's ejection port (up the object's +Y, in a narrow cone),
    // `length` metres long, tumbling, bouncing on the floor (the emitter's floorHeight, set
    // by the gun) and fading after a while. Emits only when told to (one per shot).
    static engine::ParticleEmitter& Casings(engine::SceneObject& object, float length,
                                            glm::vec3 color);

    static const engine::ParticleMaterialPtr& FireMaterial();
    static const engine::ParticleMaterialPtr& SmokeMaterial();
    static const engine::ParticleMaterialPtr& SparkMaterial();
    // A small cylinder seen side on: a spent case, tinted by the particle's colour.
    static const engine::ParticleMaterialPtr& CasingMaterial();
};

}  // namespace framework
