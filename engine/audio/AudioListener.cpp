/*
 * Keeps the listener registered with the world's AudioSystem while it is enabled; a world without
 * one is passed over quietly.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::OnEnable() {
    if (auto* audio = GetWorld().System<AudioSystem>()) audio->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (auto* audio = GetWorld().System<AudioSystem>()) audio->RemoveListener(*this);
}

}  // namespace engine
