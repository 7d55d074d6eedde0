/*
 * Simulates the particles of all emitters in one pool of fixed capacity. Emitters join through
 * Register and get a slot number, which their particles carry instead of a pointer, so slots_
 * leads from a particle to the settings that move it. Once a frame AfterLateUpdate first moves the
 * pool, then has Advance turn emitter time into Spawn calls, then destroys the objects of finished
 * effects. A new particle therefore spends its first frame where it was born. An emitter's
 * particleCount_ has to follow the pool in whatever adds or removes particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kDegrees = 0.0174532925f;

// Depth-first search that stops at the first living emitter. A child being destroyed is skipped
// with its whole subtree.
bool SubtreeAlive(const SceneObject& object, const ParticleEmitter* except) {
    for (const auto& c : object.Components()) {
        if (c.get() == except || c->IsDestroying()) continue;
        if (const auto* e = dynamic_cast<const ParticleEmitter*>(c.get()); e && e->IsAlive())
            return true;
    }
    for (const SceneObject* child : object.Children()) {
        if (!child->IsDestroying() && SubtreeAlive(*child, except)) return true;
    }
    return false;
}

}  // namespace

ParticleSystem::ParticleSystem(std::size_t capacity) : capacity_(capacity) {
    // Spawn stops at capacity_, so this one allocation serves for the life of the system.
    particles_.reserve(capacity_);
    slots_.reserve(kMaxEmitters);
    freeSlots_.reserve(kMaxEmitters);
    lights_.reserve(64);
    finished_.reserve(64);
}

// Emitters still registered lose their back pointer, so none is left pointing at a system that is
// gone.
ParticleSystem::~ParticleSystem() {
    for (ParticleEmitter* e : slots_) {
        if (e) e->system_ = nullptr;
    }
}

float ParticleSystem::Random01() {
    // xorshift64*: quick, and apart from the game's random source.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits over 2^24 fit a float exactly: the result runs from 0 to 16777215/16777216
    // and does not reach 1. A state of zero would stay zero for good, which is why Seed turns 0
    // into 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;
}

void ParticleSystem::Register(ParticleEmitter& emitter) {
    if (emitter.system_) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        // A reused slot brings no old particles along, as Unregister removed them before freeing
        // it.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = &emitter;
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(&emitter);
    }
    emitter.system_ = this;
    emitter.slot_ = slot;
    emitter.particleCount_ = 0;
    ++emitterCount_;
}

void ParticleSystem::Unregister(ParticleEmitter& emitter) {
    if (emitter.system_ != this) return;
    // Has to run while the slot still holds the emitter: KillParticlesOf resets its count through
    // slots_, and AfterLateUpdate follows the slot of a living particle without a null check.
    KillParticlesOf(emitter.slot_);
    slots_[emitter.slot_] = nullptr;
    freeSlots_.push_back(emitter.slot_);
    // An emitter waiting for its object's removal must not stay listed once it is gone.
    std::erase(finished_, &emitter);
    emitter.system_ = nullptr;
    --emitterCount_;
}

void ParticleSystem::KillParticlesOf(std::uint32_t slot) {
    std::erase_if(particles_, [slot](const Particle& p) { return p.emitter == slot; });
    if (ParticleEmitter* e = slots_[slot]) e->particleCount_ = 0;
}

void ParticleSystem::Spawn(ParticleEmitter& e, int count) {
    // With 4 places left in the pool and an emitter far below its own limit, a request for 10
    // makes 4 and adds 6 to dropped_.
    const int room = std::min(static_cast<int>(capacity_ - particles_.size()),
                              std::max(0, e.maxParticles - e.particleCount_));
    if (count > room) {
        // Only a full pool counts as dropped; the emitter's own limit is its setting.
        if (static_cast<int>(capacity_ - particles_.size()) < count) dropped_ += count - room;
        count = room;
    }
    // Advance may ask for none, or for a negative number after the rate was lowered in mid-cycle.
    if (count <= 0) return;
    const Transform& t = e.GetTransform();
    const glm::quat rotation = t.Rotation();
    const glm::vec3 origin = t.Position();
    const bool world = e.space == ParticleEmitter::Space::World;
    auto range = [this](const ParticleRange& r) { return r.min + (r.max - r.min) * Random01(); };
    for (int i = 0; i < count; ++i) {
        glm::vec3 dir;
        if (e.shape == ParticleEmitter::Shape::Cone) {
            // Uniform over the cap of the cone around +Y.
            const float cosMax = std::cos(std::clamp(e.coneAngle, 0.0f, 180.0f) * kDegrees);
            // Equal steps of height cut equal areas from a sphere, so an even y gives an even
            // spread. With coneAngle 60, cosMax is 0.5 and a random 0.5 gives y = 0.75 and r =
            // 0.66.
            const float y = 1.0f - Random01() * (1.0f - cosMax);
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            const float a = Random01() * kTwoPi;
            dir = {r * std::cos(a), y, r * std::sin(a)};
        } else {
            const float y = Random01() * 2.0f - 1.0f;
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            const float a = Random01() * kTwoPi;
            dir = {r * std::cos(a), y, r * std::sin(a)};
            // Folding the lower half up keeps the spread even.
            if (e.shape == ParticleEmitter::Shape::Hemisphere) dir.y = std::abs(dir.y);
        }
        // The offset lies along the flight direction, so particles head straight out from the
        // emitter's centre.
        glm::vec3 offset = dir * (e.radius * Random01());
        glm::vec3 velocity = dir * range(e.speed);
        // World particles are placed once, at birth; local ones stay in the emitter's frame and
        // follow it.
        if (world) {
            offset = origin + rotation * offset;
            velocity = rotation * velocity;
        }
        particles_.push_back({offset, 0.0f, velocity, std::max(1e-3f, range(e.lifetime)),
                              range(e.size), range(e.rotation) * kDegrees, range(e.spin) * kDegrees,
                              Random01(), e.slot_});
    }
    e.particleCount_ += count;
}

// Turns the step into windows of cycle time and emits what falls in them. The flash fades before
// the playing_ test, so it also dies down after the emitter has stopped.
void ParticleSystem::Advance(ParticleEmitter& e, float dt) {
    if (e.flashLeft_ > 0.0f) e.flashLeft_ = std::max(0.0f, e.flashLeft_ - dt);
    if (!e.playing_) return;
    const float before = e.time_;
    e.time_ += dt;
    if (e.time_ < 0.0f) return;  // still in the start delay
    // Crossing zero marks the start, so an emitter has to begin below zero to flash.
    if (before < 0.0f && e.flash.enabled) e.flashLeft_ = std::max(e.flash.fadeTime, 1e-3f);
    const float duration = std::max(e.duration, 1e-3f);

    // One pass per cycle the step touches (a long step on a short loop may touch several).
    float from = std::max(before, 0.0f);
    float to = e.time_;
    for (int guard = 0; guard < 8; ++guard) {
        const float end = std::min(to, duration);
        for (const ParticleBurst& b : e.bursts) {
            // The windows are half open and meet without overlap, so a burst on a boundary fires
            // once; one set at or past the duration is not reached.
            if (b.time >= from && b.time < end) Spawn(e, b.count);
        }
        if (e.rate > 0.0f) {
            // Counted from the cycle's start, so rounding never loses a particle per cycle.
            const int due = static_cast<int>(std::floor(e.rate * end + 1e-3f));
            Spawn(e, due - e.rateEmitted_);
            // Particles that Spawn refused count as emitted and are not made up later. At rate 10
            // and end 0.25, due is 2; with 1 already emitted, one more is asked for.
            e.rateEmitted_ = due;
        }
        if (to < duration) break;
        if (!e.looping) {
            e.playing_ = false;
            e.time_ = duration;
            break;
        }
        // The overshoot opens the next cycle: with duration 1, a step from 0.9 to 1.2 covers 0.9
        // to 1.0 and then 0 to 0.2.
        to -= duration;
        from = 0.0f;
        e.time_ = to;
        e.rateEmitted_ = 0;
    }
}

void ParticleSystem::Finish(ParticleEmitter& e) {
    e.finished_ = true;
    if (e.destroyWhenDone) finished_.push_back(&e);
}

void ParticleSystem::AfterLateUpdate(World& world) {
    const float dt = world.clock.DeltaTime();
    if (dt <= 0.0f) return;  // paused: every particle, emitter and flash holds still

    // Age and move the living; the dead leave by swapping with the last.
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            if (ParticleEmitter* e = slots_[p.emitter]) --e->particleCount_;
            // The index stays put, because the particle swapped in has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        const ParticleEmitter& e = *slots_[p.emitter];
        glm::vec3 pull = down * e.gravity;
        // Local velocities live in the emitter's frame, so the world's pull is turned into it;
        // under an emitter lying upside down it points along local +Y.
        if (e.space == ParticleEmitter::Space::Local)
            pull = glm::inverse(e.GetTransform().Rotation()) * pull;
        p.velocity += pull * dt;
        // The exponential makes drag independent of frame rate: two steps of 0.05 slow a particle
        // as much as one of 0.1.
        if (e.drag > 0.0f) p.velocity *= std::exp(-e.drag * dt);
        p.position += p.velocity * dt;
        // Testing for a downward velocity keeps a particle that is already rising from being
        // turned back into the floor.
        if (e.bounce > 0.0f && p.position.y < e.floorHeight && p.velocity.y < 0.0f &&
            e.space == ParticleEmitter::Space::World) {
            p.position.y = e.floorHeight;
            p.velocity = {p.velocity.x * 0.5f, -p.velocity.y * e.bounce, p.velocity.z * 0.5f};
            p.spin *= 0.5f;
            // Too slow to leave the floor again: it lies where it landed.
            if (p.velocity.y < 0.4f) {
                p.velocity = glm::vec3(0.0f);
                p.spin = 0.0f;
            }
        }
        p.rotation += p.spin * dt;
        ++i;
    }

    // Emit, and gather the flashes.
    lights_.clear();
    for (ParticleEmitter* e : slots_) {
        if (!e) continue;
        Advance(*e, dt);
        if (const float intensity = e->FlashIntensity(); intensity > 0.0f) {
            lights_.push_back(
                {e->GetTransform().Position(), e->flash.range, e->flash.color * intensity});
        }
        // The finished_ flag keeps an emitter from being listed again on later frames.
        if (!e->finished_ && !e->IsAlive()) Finish(*e);
    }

    // Finished effects leave once nothing below their object still shows.
    for (std::size_t i = 0; i < finished_.size();) {
        ParticleEmitter* e = finished_[i];
        if (e->IsAlive()) {  // played again
            finished_[i] = finished_.back();
            finished_.pop_back();
            continue;
        }
        if (!SubtreeAlive(e->Object(), e)) {
            // Off the list before Destroy, so the list stays sound if destroying leads to
            // Unregister, which erases from it too.
            finished_[i] = finished_.back();
            finished_.pop_back();
            world.Destroy(&e->Object());
            continue;
        }
        ++i;
    }
}

}  // namespace engine
