/*
 * Decides once, at start, whether its object gets a particle child. The chance is checked and
 * corrected first, then compared with one random draw.
 */
#include "game/effects/GenerateParticles.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void GenerateParticles::Start() {
    if (particleChance < 0) {
        engine::Log::Warn(
            "ParticleChance is an invalid number. Clamping the value to make it valid");
        particleChance = std::clamp(particleChance, 1, 100);
    }
    if (particleChance == 0) {
        engine::Log::Warn(
            "ParticleChance is zero. Consider disabling the script since no particles will be "
            "generated");
        return;
    }
    // A chance of 50 lets the draws 1 to 49 through, which is 49 of 99.
    if (Rand().Range(1, 100) >= particleChance) return;
    GetWorld().Instantiate(particles, GetTransform().Position(), GetTransform().Rotation(),
                           &Object());
}

}  // namespace game
