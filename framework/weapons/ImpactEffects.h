#pragma once
// ImpactEffects: what every round shows where it lands, by what it hit (ImpactSurface):
// sparks off metal, a puff of dust in the surface's colour with grit falling off stone,
// brick, sand, earth and snow, splinters off wood, a spray of blood from a body, and a
// bullet hole (ImpactMark) on anything but a body. One per World (an EngineSystem added on
// first use). The puffs come from one world-space emitter per look, moved to each hit and
// told to emit, so a hit makes no object and every puff of a look goes out in one draw;
// the emitters are built on first use and again after a scene load took them.
//
// Holes are capped at kMaxMarks: past that the oldest one still showing goes back to the
// ObjectPool and is reused, so a long fight neither piles up holes nor makes objects.
#include <array>
#include <cstddef>
#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "framework/damage/ImpactSurface.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class ImpactMark;

class ImpactEffects : public engine::EngineSystem {
public:
    static constexpr std::size_t kMaxMarks = 64;
    enum class Look {
        Sparks,
        Grit,
        Blood,
        StoneDust,
        BrickDust,
        SandDust,
        EarthDust,
        SnowPuff,
        Splinters
    };
    static constexpr std::size_t kLooks = static_cast<std::size_t>(Look::Splinters) + 1;

    static ImpactEffects& Of(engine::World& world);

    // A round landing at `point` on `kind`, `normal` facing out of the surface; a hole on
    // `carrier` when given (it moves with it).
    void Hit(engine::World& world, ImpactSurface::Kind kind, glm::vec3 point, glm::vec3 normal,
             engine::SceneObject* carrier = nullptr);

    // The emitter of a look, once a hit has built it (else nullptr).
    engine::ParticleEmitter* Emitter(Look look) const;
    // Holes showing now.
    std::size_t MarksShowing() const;

    void Shutdown(engine::World&) override;

private:
    engine::ParticleEmitter& Ensure(engine::World& world, Look look);
    void Emit(engine::World& world, Look look, glm::vec3 point, glm::vec3 normal, int count);
    void Mark(engine::World& world, ImpactSurface::Kind kind, glm::vec3 point, glm::vec3 normal,
              engine::SceneObject* carrier);

    std::array<engine::Handle<engine::ParticleEmitter>, kLooks> emitters_{};
    struct Placed {
        engine::Handle<ImpactMark> mark;
        unsigned placement = 0;  // which of the pooled mark's holes this is
    };
    std::array<Placed, kMaxMarks> marks_{};  // a ring, oldest at next_
    std::size_t next_ = 0;
};

}  // namespace framework
