#pragma once
// ParticleSystem: the frame system that runs every particle of the world. It owns one
// pool of particles of a fixed size, set when it is made, so emitting never allocates;
// an emitter that asks for more than the pool has left gets what is left. Emitters
// register while enabled (no scan of the world) and their particles go with them.
//
// In AfterLateUpdate (after every object has moved, before drawing) it ages and moves the
// living particles, removes those past their lifetime, advances each emitter (rate,
// bursts, cycles, flash) and gathers the flash lights, all on the frame's game time: at
// time scale 0 nothing moves, ages, emits or fades. Headless it simulates the same way; a
// Renderer, when there is one, draws what it holds (ParticlePass) and adds its flash lights
// to the scene's point lights.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class ParticleEmitter;

class ParticleSystem : public EngineSystem {
public:
    static constexpr std::size_t kDefaultCapacity = 16384;
    static constexpr std::size_t kMaxEmitters = 2048;  // registry slots reserved up front

    struct Particle {
        glm::vec3 position;  // world space, or the emitter's own (unscaled) frame
        float age;
        glm::vec3 velocity;
        float life;
        float size;      // at birth, metres
        float rotation;  // radians
        float spin;      // radians per second
        float tint;      // 0..1: where the start colour lies between colorA and colorB
        std::uint32_t emitter;
    };
    struct FlashLight {
        glm::vec3 position;
        float range;
        glm::vec3 color;  // intensity folded in
    };

    explicit ParticleSystem(std::size_t capacity = kDefaultCapacity);
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    std::size_t Capacity() const { return capacity_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // The emitter a particle belongs to.
    const ParticleEmitter* EmitterAt(std::uint32_t slot) const { return slots_[slot]; }
    std::size_t EmitterCount() const { return emitterCount_; }
    // Flash lights shining this frame.
    const std::vector<FlashLight>& Lights() const { return lights_; }
    // Particles refused because the pool was full, since the start.
    std::uint64_t Dropped() const { return dropped_; }

    void AfterLateUpdate(World& world) override;

    // Seeds the system's own random source (particle looks never touch the game's).
    void Seed(std::uint64_t seed) { rng_ = seed ? seed : 1; }

private:
    friend class ParticleEmitter;

    void Register(ParticleEmitter& emitter);
    void Unregister(ParticleEmitter& emitter);
    void Spawn(ParticleEmitter& emitter, int count);
    void KillParticlesOf(std::uint32_t slot);
    void Advance(ParticleEmitter& emitter, float dt);
    void Finish(ParticleEmitter& emitter);
    float Random01();

    std::size_t capacity_;
    std::vector<Particle> particles_;      // living ones, in no order
    std::vector<ParticleEmitter*> slots_;  // by slot; nullptr when free
    std::vector<std::uint32_t> freeSlots_;
    std::size_t emitterCount_ = 0;
    std::vector<FlashLight> lights_;
    std::vector<ParticleEmitter*> finished_;  // done this frame, to remove their objects
    std::uint64_t rng_ = 0x9e3779b97f4a7c15ull;
    std::uint64_t dropped_ = 0;
};

}  // namespace engine
