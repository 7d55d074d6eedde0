#pragma once
// AudioSource: plays clips from its object's position. Its settings are plain fields that
// the AudioSystem reads every frame while something plays, so a change is heard at once;
// the source follows its object's transform. Hooks: OnEnable (play on awake), OnDisable
// (stops everything it plays), OnDestroy. Talks to the World's AudioSystem.
//
// Play() plays `clip` from the start (restarting it); PlayOneShot plays another clip over
// it without touching `clip` (several one-shots may overlap). IsPlaying and Stop cover the
// one-shots too; Time is the position in `clip`.
#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;
class World;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed: 2 plays an octave up in half the time
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // play `clip` each time the source is enabled
    // 0: heard alike everywhere (interface, music); 1: placed and faded in 3D.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;    // metres: full volume within
    float maxDistance = 500.0f;  // metres: where the roll-off ends
    AudioRolloff rolloffMode = AudioRolloff::Logarithmic;
    float dopplerLevel = 1.0f;  // 0: no Doppler shift
    // Kept as settings: the mixer has no effects, listener effects or reverb zones.
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    // Seconds into `clip` (it runs faster at a higher pitch); 0 when it is not playing.
    float Time() const;
    void SetTime(float seconds);

    // Plays `clip` once at a point in the world, fully spatial (AudioSystem::PlayAtPoint):
    // no object is made for it.
    static void PlayClipAtPoint(World& world, AudioClipPtr clip, glm::vec3 position,
                                float volume = 1.0f);

private:
    AudioSystem* Audio() const;

    mutable bool warnedNoSystem_ = false;
};

}  // namespace engine
