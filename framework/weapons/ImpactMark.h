#pragma once
// ImpactMark: the hole a round leaves in a surface: a dark core in a ring of broken surface,
// flat on it, in the colours of what was hit (ImpactSurface). It stays `lifeTime` seconds and
// shrinks away over the last `fadeTime` of them. The holes of one kind share their
// materials, so however many show they draw in a few batches. A finished mark goes back to
// the world's ObjectPool and the next hit reuses it, so a steady fight makes no objects for
// its marks; ImpactEffects caps how many show at once.
//
// Hooks: Update (ages it, shrinks it, hands it back when done).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "framework/damage/ImpactSurface.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class ImpactMark : public engine::Component {
public:
    float lifeTime = 10.0f;  // seconds the hole stays
    float fadeTime = 1.5f;   // seconds it takes to shrink away, at the end of lifeTime

    void Update() override;

    // A hole at `point`, facing out along `normal`, in a surface of `kind`, under `parent`
    // when given (a moving target carries its marks).
    static ImpactMark& Spawn(engine::World& world, glm::vec3 point, glm::vec3 normal,
                             ImpactSurface::Kind kind, engine::SceneObject* parent = nullptr);
    // Hands it back to the pool now (a newer hole needs it).
    void Retire();
    bool Showing() const { return showing_; }
    // How many times it has been placed: a pooled mark is many holes in turn.
    unsigned Placements() const { return placements_; }
    ImpactSurface::Kind SurfaceKind() const { return kind_; }

private:
    // A new mark's objects, inactive until placed.
    static ImpactMark& Build(engine::World& world);
    void Place(glm::vec3 point, glm::vec3 normal, ImpactSurface::Kind kind);

    float age_ = 0.0f;
    float size_ = 1.0f;
    bool showing_ = false;
    unsigned placements_ = 0;
    ImpactSurface::Kind kind_ = ImpactSurface::Kind::Stone;
};

}  // namespace framework
