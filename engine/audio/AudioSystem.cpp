/*
 * Plays clips through a fixed pool of voices, each tied to an OpenAL source or, without OpenAL, to
 * a playhead advanced by hand. Play and PlayAtPoint take a voice, give it a buffer of 16-bit
 * samples from a cache keyed by clip, place it and start it. Render then reads the listener, frees
 * voices that ended or lost their owner, places the rest again and mixes the frame's time. Calls
 * that reach OpenAL need this system's context bound first, since another world's may be current.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr float kSpeedOfSound = 343.3f;       // m/s
constexpr std::int64_t kSweepInterval = 600;  // frames between sweeps of unused buffers
// Faster than this between two frames is a teleport (a respawn, a new scene), not motion:
// no Doppler for it.
constexpr float kTeleportSpeed = 150.0f;  // m/s

// Samples in -1..1 to 16 bits: clamped, scaled by 32767 and rounded to the nearest, ties to
// even (as lrint does). Four at a time where the processor has SSE2: a 10-second music loop
// is uploaded during the first frame.
void ToPcm16(const float* in, std::size_t n, std::int16_t* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 low = _mm_set1_ps(-1.0f), high = _mm_set1_ps(1.0f);
    const __m128 scale = _mm_set1_ps(32767.0f);
    // Each pass packs two groups of four into eight shorts; the loop below takes the 0 to 7
    // samples left over.
    for (; i + 8 <= n; i += 8) {
        const __m128 a = _mm_mul_ps(_mm_max_ps(_mm_min_ps(_mm_loadu_ps(in + i), high), low), scale);
        const __m128 b =
            _mm_mul_ps(_mm_max_ps(_mm_min_ps(_mm_loadu_ps(in + i + 4), high), low), scale);
        // Rounded in the processor's mode, which is to the nearest, ties to even.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b)));
    }
#endif
    for (; i < n; ++i) {
        constexpr float kRound = 12582912.0f;  // 1.5 * 2^23: adding it leaves no fraction bits
        // 0.5 scales to 16383.5, and adding and removing kRound gives 16384, the even neighbour,
        // just as the SSE2 path rounds it.
        const float scaled = std::clamp(in[i], -1.0f, 1.0f) * 32767.0f;
        out[i] = static_cast<std::int16_t>((scaled + kRound) - kRound);
    }
}

// Gives zero when there is no earlier position or no time has passed. Moving 2 m in 0.01 s is 200
// m/s, above the teleport limit, so that gives zero too.
glm::vec3 Velocity(glm::vec3 from, glm::vec3 to, bool known, float dt) {
    if (!known || dt <= 0.0f) return glm::vec3(0.0f);
    const glm::vec3 v = (to - from) / dt;
    return glm::length(v) > kTeleportSpeed ? glm::vec3(0.0f) : v;
}

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options)
    : options_(std::move(options)),
      device_(options_.output, options_.deviceName, options_.sampleRate) {
    // maxVoices is settled first because it is the lower bound for keptVoices: asking for 32
    // playing and 16 kept gives 32 kept.
    options_.maxVoices = std::clamp(options_.maxVoices, 1, 255);
    options_.keptVoices = std::clamp(options_.keptVoices, options_.maxVoices, 255);
    MakeVoices();
}

void AudioSystem::MakeVoices() {
    // All at once: OpenAL allocates for every source it makes.
    voices_.reserve(static_cast<std::size_t>(options_.keptVoices));
    if (device_.HasContext()) device_.Bind();
    while (static_cast<int>(voices_.size()) < options_.keptVoices) {
        Voice voice;
        if (device_.HasContext()) {
            alGetError();
            ALuint name = 0;
            alGenSources(1, &name);
            if (alGetError() != AL_NO_ERROR) break;  // the mixer is full
            // Positions are read relative to the listener, as Place does the rotation and
            // translation itself.
            alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
            voice.source = name;
        }
        voices_.push_back(voice);
    }
    if (voices_.empty()) Log::Warn("audio: the mixer gave no voices; the game is silent");
    // A mixer that gave fewer sources lowers the playing limit too, so being below the limit means
    // that a free voice exists.
    options_.maxVoices = std::min(options_.maxVoices, static_cast<int>(voices_.size()));
}

AudioSystem::~AudioSystem() {
    Release();
}

void AudioSystem::SetGlobalVolume(float volume) {
    globalVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyListenerGain();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    ApplyListenerGain();
}

void AudioSystem::ApplyListenerGain() {
    if (!device_.HasContext()) return;
    device_.Bind();
    alListenerf(AL_GAIN, muted_ ? 0.0f : globalVolume_);
}

int AudioSystem::ActiveVoices() const {
    device_.Bind();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) {
        return v.paused || VoicePlaying(v);
    }));
}

// --- voices ---

AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
    for (Voice& v : voices_) {
        if (v.inUse && !v.oneShot && v.owner.Get() == &source) return &v;
    }
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->MainVoice(source);
}

// Picks a voice without starting it. A free voice that already holds the clip's buffer is
// preferred, since Start then need not attach it again. At the limit a playing sound is cut and
// its voice handed over, so null comes back only when the pool is empty.
AudioSystem::Voice* AudioSystem::AcquireVoice(const AudioClip* clip) {
    const auto known = buffers_.find(clip);
    const unsigned wanted = known != buffers_.end() ? known->second.name : 0;
    // A free voice that holds the clip; else the one that went longest unused (one that holds
    // nothing first), which is given the clip's buffer.
    Voice* holding = nullptr;
    Voice* spare = nullptr;
    int playing = 0;
    for (Voice& v : voices_) {
        if (v.inUse) {
            ++playing;
        } else if (wanted && v.attached == wanted) {
            if (!holding) holding = &v;
        } else if (!spare || (v.attached == 0) > (spare->attached == 0) ||
                   ((v.attached == 0) == (spare->attached == 0) && v.order < spare->order)) {
            // An empty voice beats one with a buffer, whatever their order; between equals the
            // lower start number wins. Of two free voices with buffers and orders 7 and 3, the
            // second is taken.
            spare = &v;
        }
    }
    if (playing < options_.maxVoices) {
        if (holding) return holding;
        if (spare) return spare;
    }
    // Cut the oldest one-shot; failing that, the oldest sound of all.
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (v.inUse && v.oneShot && (!oldest || v.order < oldest->order)) oldest = &v;
    }
    if (!oldest) {
        for (Voice& v : voices_) {
            if (v.inUse && (!oldest || v.order < oldest->order)) oldest = &v;
        }
    }
    if (!warnedVoices_) {
        warnedVoices_ = true;
        Log::Warn("audio: more than {} sounds at once; the oldest are cut", options_.maxVoices);
    }
    if (oldest) FreeVoice(*oldest);
    return oldest;
}

// Stops the voice and resets the rest of its state. The source survives because voices are made
// just once, and its buffer stays attached so a later play of the same clip can reuse it.
void AudioSystem::FreeVoice(Voice& voice) {
    if (voice.source) alSourceStop(voice.source);
    const unsigned source = voice.source;
    const unsigned attached = voice.attached;
    const std::uint64_t order = voice.order;
    voice = Voice{};
    voice.source = source;
    voice.attached = attached;
    voice.order = order;  // for taking the voice that went longest unused
}

// OpenAL ends a sound by itself, so its state is asked for each time; a voice without a source
// relies on the flag that Mix clears.
bool AudioSystem::VoicePlaying(const Voice& voice) const {
    if (!voice.inUse || voice.paused) return false;
    if (!voice.source) return voice.silentPlaying;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Converts and uploads the samples on first use. 0 means failure, and since nothing is cached
// then, the next play tries again. Reading Samples may make a deferred clip right here, on the
// calling thread.
unsigned AudioSystem::BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.name;

    const std::vector<float>& samples = clip->Samples();
    std::unique_ptr<std::int16_t[]> pcm(new std::int16_t[samples.size()]);
    ToPcm16(samples.data(), samples.size(), pcm.get());
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("audio: no room for clip '{}'", clip->Name());
        return 0;
    }
    alBufferData(name, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.get(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warn("audio: clip '{}' was refused by the mixer", clip->Name());
        alDeleteBuffers(1, &name);
        return 0;
    }
    // The entry holds the clip too, so its address cannot pass to another clip while it serves as
    // the key.
    buffers_[clip.get()] = Buffer{clip, name};
    return name;
}

void AudioSystem::SweepBuffers() {
    // A buffer whose clip only the cache still holds plays on no voice and can go, once the
    // free sources that still hold it let go of it.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.use_count() == 1) {
            for (Voice& v : voices_) {
                if (v.attached != it->second.name) continue;
                // OpenAL refuses to delete a buffer that is still attached to a source.
                alSourcei(v.source, AL_BUFFER, 0);
                v.attached = 0;
            }
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- what AudioSource asks ---

void AudioSystem::Play(AudioSource& source, AudioClipPtr clip, bool oneShot, float volumeScale) {
    device_.Bind();
    Voice* voice = oneShot ? nullptr : MainVoice(source);
    if (voice) {
        FreeVoice(*voice);  // Play restarts the clip
    } else {
        voice = AcquireVoice(clip.get());
        if (!voice) return;
    }
    voice->owner = &source;
    Start(*voice, std::move(clip), oneShot, volumeScale, PlacementOf(source));
}

void AudioSystem::PlayAtPoint(AudioClipPtr clip, glm::vec3 position, float volume) {
    if (!clip) return;
    device_.Bind();
    Voice* voice = AcquireVoice(clip.get());
    if (!voice) return;
    // Without this mark Render would free the voice for having no owner.
    voice->atPoint = true;
    voice->point = position;
    voice->pointVolume = volume;
    Start(*voice, std::move(clip), true, 1.0f, PlacementOf(*voice));
}

void AudioSystem::Start(Voice& voice, AudioClipPtr clip, bool oneShot, float volumeScale,
                        const Placement& placement) {
    voice.inUse = true;
    voice.clip = std::move(clip);
    voice.oneShot = oneShot;
    voice.volumeScale = std::max(volumeScale, 0.0f);
    voice.order = ++startCounter_;
    if (voice.source) {
        const unsigned buffer = BufferFor(voice.clip);
        if (!buffer) {
            FreeVoice(voice);
            return;
        }
        // Both callers hand over a freed or idle voice, so the source is not playing here, as
        // OpenAL demands before its buffer is changed.
        if (voice.attached != buffer) {
            alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
            voice.attached = buffer;
        }
        // Placed before it plays, so the first samples already have their gain, pitch and
        // position. A dt of 0 gives the voice no velocity; the next Render measures from the
        // position stored now.
        Place(voice, placement, 0.0f);
        alSourcePlay(voice.source);
    } else {
        voice.silentPlaying = true;
        Place(voice, placement, 0.0f);
    }
}

void AudioSystem::Stop(const AudioSource& source) {
    device_.Bind();
    for (Voice& v : voices_) {
        if (v.inUse && v.owner.Get() == &source) FreeVoice(v);
    }
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    device_.Bind();
    for (Voice& v : voices_) {
        // Voices already in the wanted state are passed over, since alSourcePlay on a playing
        // source would start it again from the beginning.
        if (!v.inUse || v.owner.Get() != &source || v.paused == paused) continue;
        if (!paused && !v.silentPlaying && v.source) {
            // Only what was paused resumes; a voice that ended meanwhile stays ended.
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state != AL_PAUSED) continue;
        }
        v.paused = paused;
        if (v.source) {
            if (paused) {
                alSourcePause(v.source);
            } else {
                alSourcePlay(v.source);
            }
        }
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    device_.Bind();
    for (const Voice& v : voices_) {
        if (v.inUse && v.owner.Get() == &source && VoicePlaying(v)) return true;
    }
    return false;
}

float AudioSystem::Time(const AudioSource& source) const {
    const Voice* v = MainVoice(source);
    device_.Bind();
    if (!v || (!v->paused && !VoicePlaying(*v))) return 0.0f;
    if (!v->source) return static_cast<float>(v->playhead);
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSystem::SetTime(const AudioSource& source, float seconds) {
    Voice* v = MainVoice(source);
    if (!v) return;
    // The end is kept out of reach, since OpenAL rejects an offset past it: 5 s into a 2 s clip
    // becomes 1.9999 s. For an empty clip the inner max keeps the bounds in order, as clamp needs.
    seconds = std::clamp(seconds, 0.0f, std::max(v->clip->Length() - 1e-4f, 0.0f));
    if (!v->source) {
        v->playhead = seconds;
        return;
    }
    device_.Bind();
    alSourcef(v->source, AL_SEC_OFFSET, seconds);
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first keeps a listener from being listed twice; it joins at the back, and the front
    // one is heard.
    RemoveListener(listener);
    listeners_.emplace_back(&listener);
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
    std::erase_if(listeners_,
                  [&](const Handle<AudioListener>& h) { return !h || h.Get() == &listener; });
}

// --- the frame ---

void AudioSystem::UpdateListener(float dt) {
    std::erase_if(listeners_, [](const Handle<AudioListener>& h) { return !h; });
    if (listeners_.size() > 1 && !warnedListeners_) {
        warnedListeners_ = true;
        Log::Warn("audio: {} audio listeners are enabled; hearing from {}", listeners_.size(),
                  listeners_.front()->Object().Path());
    }
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (!listeners_.empty()) {
        const Transform& t = listeners_.front()->GetTransform();
        position = t.Position();
        rotation = t.Rotation();
    }
    listenerVelocity_ = Velocity(listenerPosition_, position, hasListenerPosition_, dt);
    listenerPosition_ = position;
    listenerRotation_ = rotation;
    hasListenerPosition_ = true;
}

// Gives a pitch factor. A source closing in at 34.33 m/s on a still listener, at level 1, gives
// 343.3 / 308.97, about 1.11. With both speeds held to half the speed of sound, the result stays
// between 1/3 and 3 and the divisor cannot reach zero.
float AudioSystem::DopplerShift(glm::vec3 position, glm::vec3 velocity, float level) const {
    const glm::vec3 toListener = listenerPosition_ - position;
    const float distance = glm::length(toListener);
    if (level <= 0.0f || distance < 1e-4f) return 1.0f;
    const glm::vec3 u = toListener / distance;
    // Approach speeds along the line between them, kept below the speed of sound.
    const float limit = 0.5f * kSpeedOfSound;
    // u points from the source to the listener, so a listener moving along it is going away; hence
    // the minus sign.
    const float listenerApproach =
        std::clamp(-level * glm::dot(listenerVelocity_, u), -limit, limit);
    const float sourceApproach = std::clamp(level * glm::dot(velocity, u), -limit, limit);
    return (kSpeedOfSound + listenerApproach) / (kSpeedOfSound - sourceApproach);
}

AudioSystem::Placement AudioSystem::PlacementOf(const AudioSource& source) {
    return Placement{.position = source.GetTransform().Position(),
                     .volume = source.volume,
                     .pitch = source.pitch,
                     .spatialBlend = source.spatialBlend,
                     .minDistance = source.minDistance,
                     .maxDistance = source.maxDistance,
                     .rolloff = source.rolloffMode,
                     .dopplerLevel = source.dopplerLevel,
                     .mute = source.mute,
                     .loop = source.loop};
}

AudioSystem::Placement AudioSystem::PlacementOf(const Voice& pointVoice) {
    // A source's defaults, fully spatial, where the sound was made.
    return Placement{.position = pointVoice.point, .volume = pointVoice.pointVolume};
}

// Works out a voice's gain, pitch and direction and passes them to its source. Each call also
// stores the position, from which the next call measures the voice's speed.
void AudioSystem::Place(Voice& voice, const Placement& placement, float dt) {
    const glm::vec3 position = placement.position;
    const glm::vec3 velocity = Velocity(voice.lastPosition, position, voice.hasLastPosition, dt);
    voice.lastPosition = position;
    voice.hasLastPosition = true;

    const float blend = std::clamp(placement.spatialBlend, 0.0f, 1.0f);
    const glm::vec3 local = glm::inverse(listenerRotation_) * (position - listenerPosition_);
    const float distance = glm::length(local);
    const float distanceGain =
        RolloffGain(placement.rolloff, distance, placement.minDistance, placement.maxDistance);
    // The blend fades the effect of distance in: with a distance gain of 0.25, a blend of 0.5
    // gives 1 - 0.75 * 0.5 = 0.625, and a blend of 0 gives 1.
    const float gain = placement.mute
                           ? 0.0f
                           : std::clamp(placement.volume, 0.0f, 1.0f) * voice.volumeScale *
                                 (1.0f + (distanceGain - 1.0f) * blend);
    // Stored even without a source, because Mix advances the silent playhead by it. Scaling the
    // Doppler level by the blend keeps flat sounds from shifting.
    voice.pitch = std::clamp(placement.pitch, 0.01f, 8.0f) *
                  DopplerShift(position, velocity, placement.dopplerLevel * blend);
    if (!voice.source) return;

    alSourcef(voice.source, AL_GAIN, gain);
    alSourcef(voice.source, AL_PITCH, voice.pitch);
    alSourcei(voice.source, AL_LOOPING, !voice.oneShot && placement.loop ? AL_TRUE : AL_FALSE);
    if (blend < 0.001f || distance < 1e-4f) {
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);  // centred
        if (device_.HasSourceRadius()) alSourcef(voice.source, AL_SOURCE_RADIUS, 0.0f);
    } else {
        // OpenAL looks down -Z while the listener here faces +Z, so z is negated.
        alSource3f(voice.source, AL_POSITION, local.x, local.y, -local.z);
        // Partly spatial: spread the sound around the listener as the blend falls.
        if (device_.HasSourceRadius()) {
            // At a blend of 0.5 and 4 m away the radius is 4 m, just reaching the listener; at a
            // blend of 1 it is 0, a point.
            alSourcef(voice.source, AL_SOURCE_RADIUS, 2.0f * (1.0f - blend) * distance);
        }
    }
}

// Moves playback on where no device does it in real time: silent playheads are advanced, and the
// loopback output is asked for the samples that have come due.
void AudioSystem::Mix(float seconds) {
    if (device_.Output() == AudioOutput::Silent) {
        for (Voice& v : voices_) {
            if (!v.inUse || v.paused || !v.silentPlaying) continue;
            v.playhead += static_cast<double>(seconds) * v.pitch;
            const double length = v.clip->Length();
            const bool loops = !v.oneShot && v.owner && v.owner->loop;
            if (v.playhead < length) continue;
            // An empty clip must not reach fmod, which has no answer for a length of 0. Otherwise
            // the overshoot is kept: a 2 s loop at 1.95 s that advances 0.1 s goes on from 0.05 s.
            if (loops && length > 0.0) {
                v.playhead = std::fmod(v.playhead, length);
            } else {
                v.silentPlaying = false;
            }
        }
        return;
    }
    if (device_.Output() != AudioOutput::Loopback) return;
    // Frames due by the total time mixed, rounded, so float frame times do not drift.
    mixedSeconds_ += seconds;
    // At 44100 Hz, two steps of 0.0167 s bring the total due to 736 and then 1473, so 736 and 737
    // frames are mixed.
    const auto due = static_cast<std::int64_t>(std::llround(mixedSeconds_ * device_.SampleRate()));
    const int frames =
        static_cast<int>(std::clamp<std::int64_t>(due - mixedFrames_, 0, device_.SampleRate()));
    lastMix_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    device_.Render(lastMix_.data(), frames);
    mixedFrames_ += frames;
    // More than one second was due and the clamp mixed just one. Setting the clock back keeps the
    // rest from being made up later: a 3 s stall mixes 1 s and forgets 2.
    if (due - mixedFrames_ > 0)
        mixedSeconds_ =
            static_cast<double>(mixedFrames_) / device_.SampleRate();  // a hitch is dropped
}

void AudioSystem::Render(World& world) {
    device_.Bind();
    const float dt = world.clock.DeltaTime();
    // The listener goes first, since Place measures each voice against it, and the placing comes
    // before Mix so that this frame's samples use the new settings.
    UpdateListener(dt);
    for (Voice& v : voices_) {
        if (!v.inUse) continue;
        const AudioSource* owner = v.owner.Get();
        // Paused voices need their own test, as VoicePlaying is false for them too and they would
        // be freed as finished.
        if ((!owner && !v.atPoint) || (!v.paused && !VoicePlaying(v))) {
            FreeVoice(v);
            continue;
        }
        Place(v, owner ? PlacementOf(*owner) : PlacementOf(v), dt);
    }
    Mix(world.clock.UnscaledDeltaTime());

    if (makeAheadPending_) {
        makeAheadPending_ = false;
        clips_.MakeAheadInBackground();
    }
    if (++framesSinceSweep_ >= kSweepInterval) {
        framesSinceSweep_ = 0;
        SweepBuffers();
    }
}

void AudioSystem::Shutdown(World&) {
    Release();
}

// Both Shutdown and the destructor come here; a second call finds no context and empty lists. The
// worker stops first, sources go before the buffers attached to them, and the device closes last
// because the deletions need its context.
void AudioSystem::Release() {
    clips_.StopWorker();
    if (device_.HasContext()) {
        device_.Bind();
        for (Voice& v : voices_) {
            FreeVoice(v);
            if (v.source) alDeleteSources(1, &v.source);
        }
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    }
    voices_.clear();
    buffers_.clear();
    listeners_.clear();
    device_.Close();
}

}  // namespace engine
