#pragma once
// AudioSystem: the engine's sound. It plays AudioSources' clips on voices (a pool of
// OpenAL sources, one per playing clip, one-shots included), works out each voice's gain,
// pitch and direction from its source's object and the AudioListener every frame, and on
// the loopback output mixes each frame's worth of samples itself, so playback follows the
// frame clock. Frame phases: Render (place the voices, then mix), Shutdown.
// AudioSource and AudioListener reach it through World::System<AudioSystem>(). It also
// owns the ClipLibrary that content looks sounds up in.
//
// Playback runs on unscaled time: a paused game (time scale 0) still plays menu sounds.
// Conventions: +X right, +Y up, +Z forward (left-handed); OpenAL is right-handed, so
// directions are handed to it with Z negated, relative to a listener fixed at its origin.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    struct Options {
        // Preferred output; without a sound device it falls back to loopback by itself.
        // Headless runs ask for Loopback so audio advances with the virtual clock.
        AudioOutput output = AudioOutput::Device;
        std::string deviceName;  // empty: the system default
        int sampleRate = 44100;  // of the loopback output
        int maxVoices = 48;      // clips playing at once; the oldest one-shot is cut beyond
        // Voices made at start (at least maxVoices, at most 255). A free one keeps the clip
        // it last played, so more voices than play at once let the common clips each keep
        // theirs and a replay sets no buffer; nothing is made for a voice mid-game.
        int keptVoices = 96;
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem() override;

    AudioOutput Output() const { return device_.Output(); }
    int SampleRate() const { return device_.SampleRate(); }
    ClipLibrary& Clips() { return clips_; }
    const ClipLibrary& Clips() const { return clips_; }
    // Starts the clip library's worker (ClipLibrary::MakeAheadInBackground) once the coming
    // frame is over, so the first frame has the processor to itself: what it plays is made
    // at once, the rest after it.
    void MakeClipsAheadAfterFrame() { makeAheadPending_ = true; }

    // Plays `clip` once at a point in the world, fully spatial, on a voice of its own that
    // no object owns: a shot's impact, a death cry. Nothing is made for it, so a frame full
    // of them allocates nothing.
    void PlayAtPoint(AudioClipPtr clip, glm::vec3 position, float volume);

    // Scales everything heard, 0..1.
    void SetGlobalVolume(float volume);
    float GlobalVolume() const { return globalVolume_; }
    // Silences everything without touching the volume (the app left the foreground).
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    // Voices playing or paused.
    int ActiveVoices() const;
    // Loopback: the stereo frames mixed in the last frame (interleaved left, right), and
    // the number of frames mixed since start.
    const std::vector<float>& LastMix() const { return lastMix_; }
    std::int64_t MixedFrames() const { return mixedFrames_; }

    void Render(World& world) override;
    void Shutdown(World& world) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        unsigned source = 0;  // OpenAL source name; 0 on the silent output
        // The buffer left on the source, kept while the voice is free: replaying the same
        // clip on it sets no buffer, and setting one costs the mixer an allocation.
        unsigned attached = 0;
        Handle<AudioSource> owner;  // empty for a point one-shot
        bool atPoint = false;       // a point one-shot: placed at `point`, at `pointVolume`
        glm::vec3 point{0.0f};
        float pointVolume = 1.0f;
        AudioClipPtr clip;
        bool inUse = false;
        bool oneShot = false;
        bool paused = false;
        float volumeScale = 1.0f;
        std::uint64_t order = 0;  // start order, for cutting the oldest
        float pitch = 1.0f;       // effective, Doppler included
        glm::vec3 lastPosition{0.0f};
        bool hasLastPosition = false;
        double playhead = 0.0;  // silent output: seconds into the clip
        bool silentPlaying = false;
    };
    struct Buffer {
        AudioClipPtr clip;
        unsigned name = 0;
    };

    // --- for AudioSource ---
    void Play(AudioSource& source, AudioClipPtr clip, bool oneShot, float volumeScale);
    void Stop(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    float Time(const AudioSource& source) const;
    void SetTime(const AudioSource& source, float seconds);
    // --- for AudioListener ---
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);

    // How a voice is heard: its source's settings, or a point one-shot's.
    struct Placement {
        glm::vec3 position{0.0f};
        float volume = 1.0f;
        float pitch = 1.0f;
        float spatialBlend = 1.0f;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        AudioRolloff rolloff = AudioRolloff::Logarithmic;
        float dopplerLevel = 1.0f;
        bool mute = false;
        bool loop = false;
    };
    static Placement PlacementOf(const AudioSource& source);
    static Placement PlacementOf(const Voice& pointVoice);

    // Starts `clip` on `voice`, which the caller has filled in (owner or point).
    void Start(Voice& voice, AudioClipPtr clip, bool oneShot, float volumeScale,
               const Placement& placement);
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    // Every kept voice, made once at start.
    void MakeVoices();
    // A free voice, preferring one whose source holds `clip`'s buffer already.
    Voice* AcquireVoice(const AudioClip* clip);
    void FreeVoice(Voice& voice);
    bool VoicePlaying(const Voice& voice) const;
    unsigned BufferFor(const AudioClipPtr& clip);
    void SweepBuffers();
    void UpdateListener(float dt);
    void Place(Voice& voice, const Placement& placement, float dt);
    float DopplerShift(glm::vec3 position, glm::vec3 velocity, float level) const;
    void Mix(float seconds);
    void Release();
    void ApplyListenerGain();

    Options options_;
    AudioDevice device_;
    ClipLibrary clips_;
    std::vector<Voice> voices_;  // capacity reserved up front: voices never move
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<Handle<AudioListener>> listeners_;
    glm::vec3 listenerPosition_{0.0f};
    glm::quat listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 listenerVelocity_{0.0f};
    bool hasListenerPosition_ = false;
    bool warnedListeners_ = false;
    bool warnedVoices_ = false;
    bool makeAheadPending_ = false;
    float globalVolume_ = 1.0f;
    bool muted_ = false;
    std::uint64_t startCounter_ = 0;
    double mixedSeconds_ = 0.0;
    std::int64_t mixedFrames_ = 0;
    std::int64_t framesSinceSweep_ = 0;
    std::vector<float> lastMix_;
};

}  // namespace engine
