/*
 * Forwards requests to the world's AudioSystem, passing the source itself as the key; no playback
 * state is held here. Play and PlayOneShot first check that the source is active and has a clip,
 * and log a warning if not. Once a sound runs, the AudioSystem finds it again by its owner, which
 * is how Stop, Pause and Time reach it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem* AudioSource::Audio() const {
    auto* audio = GetWorld().System<AudioSystem>();
    // Warns once per source, since calls such as IsPlaying and Time may come every frame.
    if (!audio && !warnedNoSystem_) {
        warnedNoSystem_ = true;
        Log::Warn("AudioSource on {}: the world has no AudioSystem; it stays silent",
                  Object().Path());
    }
    return audio;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Asks the world directly instead of through Audio, so a world without an AudioSystem gives no
    // warning here.
    if (auto* audio = GetWorld().System<AudioSystem>()) audio->Stop(*this);
}

void AudioSource::OnDestroy() {
    if (auto* audio = GetWorld().System<AudioSystem>()) audio->Stop(*this);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warn("AudioSource on {}: cannot play while disabled or inactive", Object().Path());
        return;
    }
    if (!clip) {
        Log::Warn("AudioSource on {}: Play without a clip", Object().Path());
        return;
    }
    // The false marks this as the source's main sound, which restarts if it is already playing;
    // PlayOneShot passes true and adds a sound.
    if (auto* audio = Audio()) audio->Play(*this, clip, false, 1.0f);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warn("AudioSource on {}: cannot play while disabled or inactive", Object().Path());
        return;
    }
    if (!oneShot) {
        Log::Warn("AudioSource on {}: PlayOneShot without a clip", Object().Path());
        return;
    }
    if (auto* audio = Audio()) audio->Play(*this, std::move(oneShot), true, volumeScale);
}

void AudioSource::Stop() {
    if (auto* audio = Audio()) audio->Stop(*this);
}

void AudioSource::Pause() {
    if (auto* audio = Audio()) audio->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (auto* audio = Audio()) audio->SetPaused(*this, false);
}

bool AudioSource::IsPlaying() const {
    auto* audio = Audio();
    return audio && audio->IsPlaying(*this);
}

float AudioSource::Time() const {
    auto* audio = Audio();
    return audio ? audio->Time(*this) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (auto* audio = Audio()) audio->SetTime(*this, seconds);
}

void AudioSource::PlayClipAtPoint(World& world, AudioClipPtr clip, glm::vec3 position,
                                  float volume) {
    auto* audio = world.System<AudioSystem>();
    if (!audio || !clip) {
        Log::Warn("PlayClipAtPoint: {}", audio ? "no clip" : "the world has no AudioSystem");
        return;
    }
    audio->PlayAtPoint(std::move(clip), position, volume);
}

}  // namespace engine
