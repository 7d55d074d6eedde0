/*
 * Keeps one emitter's playback state: registering with the particle system, starting and stopping
 * a cycle, and the flash's brightness. Spawning and removing particles is left to the system, so
 * those calls do nothing while the emitter has none.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleEmitter::OnEnable() {
    if (auto* system = GetWorld().System<ParticleSystem>()) system->Register(*this);
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    if (system_) system_->Unregister(*this);
    playing_ = false;
    flashLeft_ = 0.0f;
}

void ParticleEmitter::Play() {
    playing_ = true;
    finished_ = false;
    // Time starts below zero during a delay: startDelay 2 gives -2, and the cycle begins at 0.
    time_ = -std::max(0.0f, startDelay);
    rateEmitted_ = 0;
    nextBurst_ = 0;
    flashLeft_ = flash.enabled && startDelay <= 0.0f ? std::max(flash.fadeTime, 1e-3f) : 0.0f;
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear && system_) system_->KillParticlesOf(slot_);
}

void ParticleEmitter::Emit(int count) {
    if (system_ && count > 0) {
        finished_ = false;
        system_->Spawn(*this, count);
    }
}

float ParticleEmitter::FlashIntensity() const {
    if (!flash.enabled || flashLeft_ <= 0.0f) return 0.0f;
    // The floor of 1e-3 matches Play and avoids dividing by a zero fadeTime. Intensity 4 with half
    // the fade left gives 2.
    return flash.intensity * std::clamp(flashLeft_ / std::max(flash.fadeTime, 1e-3f), 0.0f, 1.0f);
}

}  // namespace engine
