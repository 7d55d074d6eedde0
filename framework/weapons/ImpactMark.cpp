/*
 * Makes, places, ages and recycles bullet holes, each a root object with two thin discs as
 * children. Spawn takes a finished mark from the pool or has Build make one, then Place resets its
 * age, position, size and colours before it is shown. Update shrinks it near the end of its life
 * and calls Retire, which gives it back to the pool. Meshes and materials are static and shared,
 * so a mark itself holds only its age, size, kind, placement count and whether it is showing.
 */
#include "framework/weapons/ImpactMark.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/services/ObjectPool.h"

namespace framework {

namespace {

using Kind = ImpactSurface::Kind;

// A flat disc of few sides: a hole is a few pixels across.
const engine::MeshPtr& Disc() {
    static const engine::MeshPtr disc =
        std::make_shared<const engine::Mesh>(engine::Mesh::MakeCylinder(0.5f, 2.0f, 10));
    return disc;
}

struct HoleLook {
    engine::MaterialPtr ring, core;
    float size;  // metres across the ring
};

engine::MaterialPtr Flat(const char* name, glm::vec4 color) {
    auto m = std::make_shared<engine::Material>(name, color);
    // Unlit, so a hole keeps the same colour whatever light falls on it.
    m->SetLit(false);
    return m;
}

// Shared by every hole of a kind (materials are assets): the ring is the surface broken
// open, the core the dark inside.
const HoleLook& LookOf(Kind kind) {
    // Indexed by the numeric value of Kind, so the rows must stay in the order of that enum. A row
    // left out would still compile, but leave null materials and size 0.
    static const std::array<HoleLook, ImpactSurface::kKinds> looks = {{
        {Flat("Hole Stone", {0.34f, 0.33f, 0.31f, 1}), Flat("Hole", {0.03f, 0.03f, 0.03f, 1}),
         0.075f},
        {Flat("Hole Brick", {0.36f, 0.2f, 0.15f, 1}), Flat("Hole", {0.04f, 0.025f, 0.02f, 1}),
         0.08f},
        {Flat("Hole Metal", {0.2f, 0.2f, 0.21f, 1}), Flat("Hole", {0.02f, 0.02f, 0.025f, 1}),
         0.045f},
        {Flat("Hole Wood", {0.72f, 0.58f, 0.38f, 1}), Flat("Hole", {0.08f, 0.05f, 0.03f, 1}),
         0.06f},
        {Flat("Hole Sand", {0.48f, 0.42f, 0.3f, 1}), Flat("Hole", {0.16f, 0.13f, 0.09f, 1}), 0.09f},
        {Flat("Hole Earth", {0.22f, 0.17f, 0.11f, 1}), Flat("Hole", {0.06f, 0.045f, 0.03f, 1}),
         0.09f},
        {Flat("Hole Snow", {0.62f, 0.68f, 0.76f, 1}), Flat("Hole", {0.3f, 0.34f, 0.42f, 1}), 0.08f},
        {Flat("Hole Flesh", {0.3f, 0.03f, 0.03f, 1}), Flat("Hole", {0.12f, 0.0f, 0.0f, 1}), 0.03f},
    }};
    return looks[static_cast<std::size_t>(kind)];
}

}  // namespace

ImpactMark& ImpactMark::Build(engine::World& world) {
    engine::World::Batch batch(world);
    engine::SceneObject& root = world.CreateObject("Impact");
    root.SetLayer(engine::Layers::kIgnoreRaycast);
    root.SetActive(false);
    auto& mark = root.AddComponent<ImpactMark>();
    // The discs lie across the root's forward, which points into the surface; the root is
    // scaled to the hole's size, so the core's lift (in front of the ring, clear of its
    // depth) is in hole widths.
    const struct {
        const char* name;
        float scale, lift;
    } parts[] = {{"Ring", 1.0f, 0.0f}, {"Core", 0.45f, 0.05f}};
    for (const auto& part : parts) {
        engine::SceneObject& o = world.CreateObject(part.name, &root);
        o.SetLayer(engine::Layers::kIgnoreRaycast);
        o.transform.SetLocalPosition({0.0f, 0.0f, -part.lift});
        // Tips the cylinder's axis from Y to Z, so its flat face looks along the root's forward.
        o.transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        o.transform.SetLocalScale({part.scale, 0.01f, part.scale});
        // Only a first material; Place sets the right ones before the mark is shown.
        o.AddComponent<engine::MeshRenderer>(Disc(), LookOf(Kind::Stone).ring);
    }
    return mark;
}

void ImpactMark::Place(glm::vec3 point, glm::vec3 normal, ImpactSurface::Kind kind) {
    engine::World& world = GetWorld();
    age_ = 0.0f;
    kind_ = kind;
    // Lets a holder of an old handle see that this object has since become another hole.
    ++placements_;
    if (glm::length(normal) < 1e-4f) normal = glm::vec3(0, 1, 0);
    normal = glm::normalize(normal);
    engine::SceneObject& root = Object();
    // Lifted 4 mm off the surface, so the two do not fight over depth.
    root.transform.SetPosition(point + normal * 0.004f);
    // LookRotation needs an up that is not parallel to the view direction, so floors and ceilings
    // use Z instead of Y.
    const glm::vec3 up = std::fabs(normal.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    root.transform.SetRotation(
        engine::Transform::LookRotation(-normal, up) *
        engine::Transform::FromEuler({0.0f, 0.0f, world.random.Range(0.0f, 36.0f)}));
    const HoleLook& look = LookOf(kind);
    size_ = look.size * world.random.Range(0.8f, 1.2f);
    root.transform.SetLocalScale(glm::vec3(size_));
    int i = 0;
    for (engine::SceneObject* part : root.Children()) {
        if (auto* r = part->GetComponent<engine::MeshRenderer>())
            r->SetMaterial(i++ == 0 ? look.ring : look.core);
    }
}

ImpactMark& ImpactMark::Spawn(engine::World& world, glm::vec3 point, glm::vec3 normal,
                              ImpactSurface::Kind kind, engine::SceneObject* parent) {
    ImpactMark* mark = ObjectPool<ImpactMark>::Of(world).Take();
    if (!mark) mark = &Build(world);
    // Placed before it gets a parent, because Place writes the size as a local scale, which is in
    // metres only while no scaled parent is above it.
    mark->Place(point, normal, kind);
    engine::SceneObject& root = mark->Object();
    root.SetActive(true);
    mark->showing_ = true;
    if (parent) root.SetParent(parent, true);
    return *mark;
}

void ImpactMark::Retire() {
    if (!showing_) return;
    // Cleared before the hand-over, so a second call cannot give the same mark to the pool twice.
    showing_ = false;
    ObjectPool<ImpactMark>::Of(GetWorld()).Give(*this);
}

void ImpactMark::Update() {
    age_ += Time().DeltaTime();
    // Full size, then shrinking to nothing over the last fadeTime.
    const float left = lifeTime - age_;
    // With the defaults shrinking starts at 8.5 s; at 9.25 s there is 0.75 s left and the hole is
    // half size. A fadeTime of 0 skips this, which also avoids dividing by it.
    if (left < fadeTime && fadeTime > 0.0f) {
        const float s = size_ * std::clamp(left / fadeTime, 0.0f, 1.0f);
        if (Object().Parent()) {
            // size_ is a world size, so the parent's scale is divided out: for 0.06 m under a
            // parent scaled by 2, the local scale is 0.03.
            GetTransform().SetLocalScale(glm::vec3(s) / Object().Parent()->transform.LossyScale());
        } else {
            GetTransform().SetLocalScale(glm::vec3(s));
        }
    }
    if (age_ >= lifeTime) Retire();
}

}  // namespace framework
