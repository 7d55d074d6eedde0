#pragma once
// ParticleEmitter: sends out particles from its object: a steady `rate` while it plays and
// `bursts` at set times of each cycle, each particle with a random lifetime, speed, size,
// spin and start colour, then sized by `sizeOverLife`, coloured by `colorOverLife`, pulled
// down by `gravity` and slowed by `drag`. Particles live in world space (they stay where
// they were sent when the object moves) or in the object's own space (they move with it).
// An optional flash light shines from the object when it starts playing and fades out.
//
// Hooks: OnEnable registers it with the world's ParticleSystem (and starts it when
// playOnEnable); OnDisable takes it out again, with its particles. It has no frame hooks:
// the ParticleSystem advances every registered emitter once a frame, on game time, so
// everything stands still while the time scale is 0. Without a ParticleSystem it does
// nothing. With destroyWhenDone it removes its object once it has finished, its last
// particle is gone and no other emitter on the object or below it is still alive.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleMaterial.h"

namespace engine {

class ParticleSystem;

// ---- settings types ----

// A value drawn uniformly between min and max.
struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

// Up to four (time, value) keys over a particle's life (time 0..1), linear between them;
// the first and last keys hold before and after. No keys: 1 throughout.
template <class T>
struct ParticleKeys {
    static constexpr int kMaxKeys = 4;
    struct Key {
        float time;
        T value;
    };
    Key keys[kMaxKeys] = {};
    int count = 0;

    static ParticleKeys Linear(T from, T to) {
        return ParticleKeys().Add(0.0f, from).Add(1.0f, to);
    }
    ParticleKeys& Add(float time, T value) {
        if (count < kMaxKeys) keys[count++] = {time, value};
        return *this;
    }
    T Evaluate(float t) const {
        if (count <= 0) return T(1.0f);
        if (t <= keys[0].time) return keys[0].value;
        for (int i = 1; i < count; ++i) {
            if (t <= keys[i].time) {
                const float span = keys[i].time - keys[i - 1].time;
                const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
                return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
            }
        }
        return keys[count - 1].value;
    }
};
using ParticleCurve = ParticleKeys<float>;
using ParticleGradient = ParticleKeys<glm::vec4>;  // linear RGBA

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

// A point light at the emitter: `intensity` when it starts playing, falling linearly to
// nothing over `fadeTime` seconds.
struct ParticleFlash {
    bool enabled = false;
    glm::vec3 color{1.0f, 0.8f, 0.55f};
    float intensity = 4.0f;
    float range = 10.0f;  // metres
    float fadeTime = 0.3f;
};

// ---- the component ----

class ParticleEmitter : public Component {
public:
    enum class Space { World, Local };
    // Where particles start and which way they go: from a random point of a sphere of
    // `radius` outward (Hemisphere: its upper half, along the object's up), or up the
    // object's +Y axis within `coneAngle` degrees of it.
    enum class Shape { Sphere, Hemisphere, Cone };

    // --- emission ---
    float duration = 1.0f;  // seconds of one cycle
    bool looping = false;
    bool playOnEnable = true;
    float startDelay = 0.0f;  // seconds from Play to the start of the first cycle
    float rate = 0.0f;        // particles per second while a cycle runs
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;  // alive at once from this emitter

    // --- each particle at birth ---
    ParticleRange lifetime{1.0f, 1.0f};  // seconds
    ParticleRange speed{1.0f, 1.0f};     // m/s
    ParticleRange size{0.5f, 0.5f};      // metres across
    ParticleRange rotation{0.0f, 360.0f};
    ParticleRange spin{0.0f, 0.0f};  // degrees per second
    glm::vec4 colorA{1.0f};          // start colour: a random blend of A and B
    glm::vec4 colorB{1.0f};
    Shape shape = Shape::Sphere;
    float radius = 0.0f;
    float coneAngle = 25.0f;
    Space space = Space::World;

    // --- over its life ---
    ParticleCurve sizeOverLife;
    ParticleGradient colorOverLife;
    float gravity = 0.0f;  // m/s^2 downward (negative: rises)
    float drag = 0.0f;     // share of the velocity lost per second
    // Sparks: the sprite is stretched along the velocity by this many seconds of travel.
    float velocityStretch = 0.0f;
    // A floor at world height `floorHeight` that falling particles bounce off, keeping
    // `bounce` of their upward speed and half their sideways speed, until they lie still on
    // it (spent cases, grit). 0: no floor. World space only.
    float bounce = 0.0f;
    float floorHeight = 0.0f;

    ParticleMaterialPtr material;  // empty: the soft spot, alpha blended
    ParticleFlash flash;
    bool destroyWhenDone = false;

    void OnEnable() override;
    void OnDisable() override;

    // Starts (or restarts) a cycle from its beginning, with the flash; bursts fire again.
    void Play();
    // Stops emitting; living particles live out their lives (clear: and are removed now).
    void Stop(bool clear = false);
    // `count` particles now, whether playing or not (as many as the limits allow).
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    // Playing, a particle alive or the flash still shining.
    bool IsAlive() const { return playing_ || particleCount_ > 0 || flashLeft_ > 0.0f; }
    int ParticleCount() const { return particleCount_; }
    // Seconds into the current cycle (negative during the start delay).
    float CycleTime() const { return time_; }
    // The flash's intensity now.
    float FlashIntensity() const;

private:
    friend class ParticleSystem;

    ParticleSystem* system_ = nullptr;  // while registered
    std::uint32_t slot_ = 0;
    int particleCount_ = 0;
    float time_ = 0.0f;
    int rateEmitted_ = 0;  // particles `rate` has sent out this cycle
    std::size_t nextBurst_ = 0;
    float flashLeft_ = 0.0f;  // seconds of flash left
    bool playing_ = false;
    bool finished_ = false;  // done and reported to the system
};

}  // namespace engine
