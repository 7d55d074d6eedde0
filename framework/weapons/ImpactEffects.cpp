/*
 * Turns a bullet hit into particles and, on most surfaces, a hole. Hit looks up a Response for the
 * surface kind, sends its particle counts through Emit, and calls Mark if the kind leaves a hole.
 * Emit gets its emitter from Ensure, which builds and configures one per look when it is first
 * needed or its old one is gone. Mark keeps the holes in a ring of handles, each stored with a
 * placement number, because the marks are pooled and one object can serve several slots in turn.
 */
#include "framework/weapons/ImpactEffects.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleEmitter.h"
#include "framework/services/ParticlePresets.h"
#include "framework/weapons/ImpactMark.h"

namespace framework {

namespace {

using engine::ParticleCurve;
using engine::ParticleEmitter;
using engine::ParticleGradient;
using Kind = ImpactSurface::Kind;
using Look = ImpactEffects::Look;

// Names the emitter objects. The return after the switch covers a value outside the enum.
const char* NameOf(Look look) {
    switch (look) {
        case Look::Sparks:
            return "Impact Sparks";
        case Look::Grit:
            return "Impact Grit";
        case Look::Blood:
            return "Impact Blood";
        case Look::StoneDust:
            return "Impact Stone Dust";
        case Look::BrickDust:
            return "Impact Brick Dust";
        case Look::SandDust:
            return "Impact Sand Dust";
        case Look::EarthDust:
            return "Impact Earth Dust";
        case Look::SnowPuff:
            return "Impact Snow";
        case Look::Splinters:
            return "Impact Splinters";
    }
    return "Impact Effect";
}

// A puff of dust off the surface: quick out along the normal, slowed by the air, swelling
// and thinning out.
void Dust(ParticleEmitter& e, glm::vec3 color) {
    e.material = ParticlePresets::SmokeMaterial();
    e.shape = ParticleEmitter::Shape::Cone;
    e.coneAngle = 35.0f;
    e.lifetime = {0.5f, 0.9f};
    e.speed = {0.6f, 2.2f};
    e.size = {0.12f, 0.22f};
    e.spin = {-60.0f, 60.0f};
    e.drag = 4.0f;
    e.gravity = 0.4f;
    e.sizeOverLife = ParticleCurve().Add(0.0f, 0.4f).Add(0.3f, 1.0f).Add(1.0f, 1.8f);
    e.colorA = glm::vec4(color, 1.0f);
    e.colorB = glm::vec4(color * 1.2f, 1.0f);
    // White keys leave the colour alone and change only the alpha, which reaches 0 at the end so a
    // puff does not vanish abruptly.
    e.colorOverLife = ParticleGradient()
                          .Add(0.0f, {1, 1, 1, 0.75f})
                          .Add(0.4f, {1, 1, 1, 0.45f})
                          .Add(1.0f, {1, 1, 1, 0.0f});
}

// Called once, on a newly built emitter. A case sets only what its look needs, and the rest keeps
// the emitter's defaults, so this is not a way to switch an emitter from one look to another.
void Configure(ParticleEmitter& e, Look look) {
    switch (look) {
        case Look::Sparks:
            // A few hot streaks off the metal, along the normal and falling.
            e.material = ParticlePresets::SparkMaterial();
            e.shape = ParticleEmitter::Shape::Cone;
            e.coneAngle = 60.0f;
            e.lifetime = {0.12f, 0.35f};
            e.speed = {3.0f, 7.0f};
            e.size = {0.015f, 0.03f};
            e.velocityStretch = 0.025f;
            e.gravity = 9.8f;
            e.drag = 1.0f;
            e.colorA = {1.0f, 0.95f, 0.7f, 1.0f};
            e.colorB = {1.0f, 0.65f, 0.25f, 1.0f};
            e.colorOverLife =
                ParticleGradient::Linear({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.35f, 0.1f, 0.0f});
            break;
        case Look::Grit:
            // Chips of the surface thrown out and falling: dark specks.
            e.material = ParticlePresets::SmokeMaterial();
            e.shape = ParticleEmitter::Shape::Cone;
            e.coneAngle = 50.0f;
            e.lifetime = {0.35f, 0.6f};
            e.speed = {1.5f, 4.0f};
            e.size = {0.015f, 0.03f};
            e.gravity = 9.8f;
            e.colorA = {0.12f, 0.11f, 0.1f, 1.0f};
            e.colorB = {0.25f, 0.23f, 0.2f, 1.0f};
            // Alpha drops from 1 to 0 over the last 30 percent of life: for a chip living 0.5 s,
            // the final 0.15 s.
            e.colorOverLife = ParticleGradient().Add(0.7f, {1, 1, 1, 1}).Add(1.0f, {1, 1, 1, 0});
            break;
        case Look::Blood:
            // A dark red spray out of the wound, heavy enough to fall.
            e.material = ParticlePresets::SmokeMaterial();
            e.shape = ParticleEmitter::Shape::Cone;
            e.coneAngle = 30.0f;
            e.lifetime = {0.25f, 0.5f};
            e.speed = {0.8f, 2.5f};
            e.size = {0.06f, 0.14f};
            e.spin = {-90.0f, 90.0f};
            e.drag = 3.0f;
            e.gravity = 4.0f;
            e.sizeOverLife = ParticleCurve().Add(0.0f, 0.5f).Add(1.0f, 1.6f);
            e.colorA = {0.45f, 0.02f, 0.02f, 1.0f};
            e.colorB = {0.65f, 0.05f, 0.04f, 1.0f};
            e.colorOverLife = ParticleGradient()
                                  .Add(0.0f, {1, 1, 1, 0.95f})
                                  .Add(0.5f, {0.8f, 0.8f, 0.8f, 0.7f})
                                  .Add(1.0f, {0.6f, 0.6f, 0.6f, 0.0f});
            break;
        case Look::StoneDust:
            Dust(e, {0.55f, 0.54f, 0.5f});
            break;
        case Look::BrickDust:
            Dust(e, {0.6f, 0.38f, 0.28f});
            break;
        case Look::SandDust:
            Dust(e, {0.74f, 0.64f, 0.45f});
            break;
        case Look::EarthDust:
            Dust(e, {0.36f, 0.28f, 0.18f});
            break;
        case Look::SnowPuff:
            Dust(e, {0.85f, 0.88f, 0.92f});
            // Must come after Dust, which sets its own shorter lifetime; snow hangs in the air
            // longer.
            e.lifetime = {0.7f, 1.2f};
            break;
        case Look::Splinters:
            // Pale shards of wood, tumbling as they fall.
            e.material = ParticlePresets::SmokeMaterial();
            e.shape = ParticleEmitter::Shape::Cone;
            e.coneAngle = 45.0f;
            e.lifetime = {0.4f, 0.8f};
            e.speed = {1.5f, 3.5f};
            e.size = {0.025f, 0.05f};
            e.velocityStretch = 0.02f;
            e.gravity = 9.8f;
            e.colorA = {0.75f, 0.6f, 0.4f, 1.0f};
            e.colorB = {0.55f, 0.4f, 0.25f, 1.0f};
            e.colorOverLife = ParticleGradient().Add(0.7f, {1, 1, 1, 1}).Add(1.0f, {1, 1, 1, 0});
            break;
    }
}

// What a hit on each kind sends out: its puff and how many, and the grit with it.
struct Response {
    Look puff;
    int puffs;
    int grit;
    // False only for flesh: Hit then skips Mark.
    bool hole;
};

// Brick, for example, sends 4 dust puffs and 4 grit chips and leaves a hole. Stone leaves the
// switch and shares the last return with any value outside the enum, so an unknown kind looks like
// stone.
Response ResponseTo(Kind kind) {
    switch (kind) {
        case Kind::Metal:
            return {Look::Sparks, 7, 0, true};
        case Kind::Wood:
            return {Look::Splinters, 5, 0, true};
        case Kind::Brick:
            return {Look::BrickDust, 4, 4, true};
        case Kind::Sand:
            return {Look::SandDust, 5, 0, true};
        case Kind::Dirt:
            return {Look::EarthDust, 4, 3, true};
        case Kind::Snow:
            return {Look::SnowPuff, 5, 0, true};
        case Kind::Flesh:
            return {Look::Blood, 6, 0, false};
        case Kind::Stone:
            break;
    }
    return {Look::StoneDust, 4, 4, true};
}

}  // namespace

// The world owns the single instance; asking again returns the same one, with its emitters and
// ring intact.
ImpactEffects& ImpactEffects::Of(engine::World& world) {
    if (ImpactEffects* effects = world.System<ImpactEffects>()) return *effects;
    return world.AddSystem<ImpactEffects>();
}

ParticleEmitter& ImpactEffects::Ensure(engine::World& world, Look look) {
    engine::Handle<ParticleEmitter>& slot = emitters_[static_cast<std::size_t>(look)];
    // A handle can still resolve while its emitter or object is on the way out, for instance
    // during a scene change. Such an emitter would take the particles with it, so a new one is
    // built and replaces it in the slot.
    if (ParticleEmitter* e = slot.Get(); e && !e->IsDestroying() && !e->Object().IsDestroying())
        return *e;
    ParticleEmitter* made = nullptr;
    {
        engine::World::Batch batch(world);
        engine::SceneObject& o = world.CreateObject(NameOf(look));
        o.SetLayer(engine::Layers::kIgnoreRaycast);
        made = &o.AddComponent<ParticleEmitter>();
        // The emitter gives particles only when Emit asks for them.
        made->playOnEnable = false;
        // The cap is shared by all live hits of this look: at 7 sparks each, 57 hits fit at once.
        made->maxParticles = 400;
        Configure(*made, look);
    }
    slot = made;
    return *made;
}

void ImpactEffects::Emit(engine::World& world, Look look, glm::vec3 point, glm::vec3 normal,
                         int count) {
    // Returning before Ensure means a zero count builds nothing, so hitting metal never creates
    // the grit emitter.
    if (count <= 0) return;
    ParticleEmitter& e = Ensure(world, look);
    engine::Transform& t = e.GetTransform();
    // Two centimetres out, so the particles do not start inside the surface. The normal must be of
    // unit length here and for the rotation below; Hit sees to that.
    t.SetPosition(point + normal * 0.02f);
    t.SetRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), normal));  // its +Y out of the surface
    e.Emit(count);
}

void ImpactEffects::Hit(engine::World& world, Kind kind, glm::vec3 point, glm::vec3 normal,
                        engine::SceneObject* carrier) {
    // A normal too short to normalise would give NaN in every position derived from it, so it
    // becomes straight up.
    normal = glm::length(normal) > 1e-4f ? glm::normalize(normal) : glm::vec3(0.0f, 1.0f, 0.0f);
    const Response r = ResponseTo(kind);
    Emit(world, r.puff, point, normal, r.puffs);
    Emit(world, Look::Grit, point, normal, r.grit);
    if (r.hole) Mark(world, kind, point, normal, carrier);
}

void ImpactEffects::Mark(engine::World& world, Kind kind, glm::vec3 point, glm::vec3 normal,
                         engine::SceneObject* carrier) {
    // The ring's slot holds the oldest hole: still showing, it makes way.
    Placed& slot = marks_[next_];
    // The placement number tells whether the mark is still this slot's hole. Say slot 3 stored
    // placement 5, the hole expired, and the pool handed the mark to slot 10 as placement 6: when
    // the ring returns to slot 3 the mark is showing, but 6 is not 5, so the newer hole is left
    // alone.
    if (ImpactMark* oldest = slot.mark.Get();
        oldest && oldest->Showing() && oldest->Placements() == slot.placement)
        oldest->Retire();
    // Spawned after the retirement above, so the mark just handed back is available for reuse.
    ImpactMark& mark = ImpactMark::Spawn(world, point, normal, kind, carrier);
    slot = {&mark, mark.Placements()};
    // After slot 63 comes slot 0, again the oldest.
    next_ = (next_ + 1) % kMaxMarks;
}

ParticleEmitter* ImpactEffects::Emitter(Look look) const {
    return emitters_[static_cast<std::size_t>(look)].Get();
}

std::size_t ImpactEffects::MarksShowing() const {
    std::size_t n = 0;
    for (const Placed& p : marks_) {
        const ImpactMark* mark = p.mark.Get();
        // The same test as in Mark, so a reused mark is counted once, in its newest slot, and not
        // again in the older one.
        if (mark && mark->Showing() && mark->Placements() == p.placement) ++n;
    }
    return n;
}

// Forgets the handles without destroying what they point to. next_ can stay where it is, as an
// empty ring may start at any slot.
void ImpactEffects::Shutdown(engine::World&) {
    emitters_ = {};
    marks_ = {};
}

}  // namespace framework
