/*
 * Turns the editor's sound list into playing audio sources and routes calls made by name to them.
 * OnCreate has to run first: until it fills in a sound's source, the play, stop and volume calls
 * may find the entry but do nothing with it. Lookups scan the list in order, so when two sounds
 * share a name the first one answers.
 */
#include "game/core/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void AudioManager::OnCreate() {
    // A registered manager that is already being destroyed does not count, so this one takes its
    // place.
    if (AudioManager* live = Instance.Get(); live && live != this && !live->IsDestroying()) {
        // The menu scene was loaded again: the first manager keeps playing.
        GetWorld().Destroy(&Object());
        return;
    }
    Instance = this;
    GetWorld().DontDestroyOnLoad(&Object());
    for (Sound& sound : sounds) {
        auto& source = Object().AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = sound.clip;
        source.volume = sound.volume;
        source.loop = sound.loop;
        sound.source = &source;
    }
}

void AudioManager::Play(std::string_view name) {
    if (Sound* sound = Named(name); sound && sound->source) sound->source->Play();
}

void AudioManager::Stop(std::string_view name) {
    if (Sound* sound = Named(name); sound && sound->source) sound->source->Stop();
}

void AudioManager::SetMasterVolume(float vol) {
    engine::Log::Error("Volume   {}", vol);
    masterVolume_ = vol;
    for (Sound& sound : sounds) {
        // The live source alone changes; sound.volume keeps the value set in the editor.
        if (sound.source) sound.source->volume = vol;
    }
}

void AudioManager::SetBgMusicVolume(std::string_view name, float vol) {
    if (Sound* sound = Named(name); sound && sound->source) sound->source->volume = vol;
}

void AudioManager::PlaySound(std::string_view name) {
    if (AudioManager* manager = Instance.Get()) manager->Play(name);
}

const Sound* AudioManager::Find(std::string_view name) const {
    for (const Sound& sound : sounds) {
        if (sound.name == name) return &sound;
    }
    return nullptr;
}

Sound* AudioManager::Named(std::string_view name) {
    for (Sound& sound : sounds) {
        if (sound.name == name) return &sound;
    }
    // insert reports true just for a name not yet in the set, so a missing sound requested every
    // frame logs one line.
    if (warned_.insert(std::string(name)).second) {
        engine::Log::Warn("audio manager {}: no sound named '{}'", Object().Path(), name);
    }
    return nullptr;
}

}  // namespace game
