#include "framework/weapons/ImpactMark.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/services/EffectFader.h"
#include "framework/services/ObjectRing.h"

namespace framework {

namespace {

engine::MaterialPtr Unlit(const char* name, glm::vec4 color) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->SetLit(false);
    return m;
}

}  // namespace

ImpactMark& ImpactMark::Build(engine::World& world) {
    engine::World::Batch batch(world);
    engine::SceneObject& root = world.CreateObject("Impact");
    root.SetLayer(engine::Layers::kIgnoreRaycast);
    root.SetActive(false);
    auto& mark = root.AddComponent<ImpactMark>();

    engine::SceneObject& scorch = world.CreateObject("Scorch", &root);
    scorch.SetLayer(engine::Layers::kIgnoreRaycast);
    mark.scorch_ = &scorch.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Quad(), Unlit("Scorch", {0.04f, 0.035f, 0.03f, 0.85f}));

    // Every part has a material of its own, made here, so nothing is made on first use.
    for (int i = 0; i < kSparks; ++i) {
        engine::SceneObject& s = world.CreateObject("Spark", &root);
        s.SetLayer(engine::Layers::kIgnoreRaycast);
        s.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(),
                                             Unlit("Spark", {1.0f, 0.85f, 0.4f, 1.0f}));
        auto& f = s.AddComponent<EffectFader>();
        f.keepWhenDone = true;
        f.ownMaterial = true;
        f.gravity = 9.8f;
        f.startScale = glm::vec3(0.025f);
        f.endScale = glm::vec3(0.01f);
        f.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
        f.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
        mark.sparks_[static_cast<std::size_t>(i)] = &f;
    }
    engine::SceneObject& dust = world.CreateObject("Dust", &root);
    dust.SetLayer(engine::Layers::kIgnoreRaycast);
    dust.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(),
                                            Unlit("Dust", {0.55f, 0.5f, 0.45f, 0.5f}));
    auto& puff = dust.AddComponent<EffectFader>();
    puff.keepWhenDone = true;
    puff.ownMaterial = true;
    puff.drag = 2.0f;
    puff.startScale = glm::vec3(0.05f);
    puff.endScale = glm::vec3(0.35f);
    puff.startColor = {0.6f, 0.55f, 0.5f, 0.55f};
    puff.endColor = {0.6f, 0.55f, 0.5f, 0.0f};
    puff.life = 0.45f;
    mark.dust_ = &puff;
    return mark;
}

void ImpactMark::Place(glm::vec3 point, glm::vec3 normal) {
    engine::World& world = GetWorld();
    age_ = 0.0f;
    if (glm::length(normal) < 1e-4f) normal = glm::vec3(0, 1, 0);
    normal = glm::normalize(normal);
    engine::SceneObject& root = Object();
    root.transform.SetPosition(point + normal * 0.006f);
    // The quad faces its local -Z: point that along the normal.
    const glm::vec3 up = std::fabs(normal.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    root.transform.SetRotation(engine::Transform::LookRotation(-normal, up));

    if (engine::MeshRenderer* scorch = scorch_.Get()) {
        engine::Transform& t = scorch->GetTransform();
        t.SetLocalScale(glm::vec3(0.07f + world.random.Range(0.0f, 0.03f)));
        t.SetLocalEulerAngles({0.0f, 0.0f, world.random.Range(0.0f, 90.0f)});
        if (const auto& m = scorch->GetMaterial()) m->SetColor({0.04f, 0.035f, 0.03f, 0.85f});
    }
    for (const engine::Handle<EffectFader>& handle : sparks_) {
        EffectFader* f = handle.Get();
        if (!f) continue;
        f->GetTransform().SetPosition(point + normal * 0.02f);
        const glm::vec3 jitter(world.random.Range(-1.0f, 1.0f), world.random.Range(-1.0f, 1.0f),
                               world.random.Range(-1.0f, 1.0f));
        f->velocity = (normal * 2.0f + jitter) * world.random.Range(2.0f, 4.0f);
        f->life = 0.18f + world.random.Range(0.0f, 0.1f);
        f->Restart();
    }
    if (EffectFader* puff = dust_.Get()) {
        puff->GetTransform().SetPosition(point + normal * 0.05f);
        puff->velocity = normal * 0.6f;
        puff->Restart();
    }
}

ImpactMark* ImpactMark::OldestOn(const engine::SceneObject& carrier, int& count) {
    ImpactMark* oldest = nullptr;
    count = 0;
    for (engine::SceneObject* child : carrier.Children()) {
        ImpactMark* mark = child->IsDestroying() ? nullptr : child->GetComponent<ImpactMark>();
        if (!mark) continue;
        ++count;
        if (!oldest || mark->age_ > oldest->age_) oldest = mark;
    }
    return oldest;
}

void ImpactMark::Reserve(engine::World& world) {
    auto& ring = ObjectRing<ImpactMark>::Of(world, kMarks);
    for (std::size_t i = 0; i < ring.Capacity(); ++i) {
        if (!ring.Next()) ring.Put(Build(world));
    }
}

engine::SceneObject& ImpactMark::Spawn(engine::World& world, glm::vec3 point, glm::vec3 normal,
                                       engine::SceneObject* parent) {
    ImpactMark* mark = nullptr;
    // A carrier full of marks gives up its oldest, so its list of children stops growing.
    if (parent) {
        int count = 0;
        ImpactMark* oldest = OldestOn(*parent, count);
        if (count >= kMarksPerCarrier) mark = oldest;
    }
    if (!mark) {
        auto& ring = ObjectRing<ImpactMark>::Of(world, kMarks);
        mark = ring.Next();
        if (!mark) mark = &ring.Put(Build(world));
    }
    mark->Place(point, normal);
    engine::SceneObject& root = mark->Object();
    root.SetParent(parent, true);
    root.SetActive(true);
    return root;
}

void ImpactMark::Update() {
    age_ += Time().DeltaTime();
    // The scorch holds, then fades over its last second. Its material is its own.
    const float fade = std::clamp(lifeTime - age_, 0.0f, 1.0f);
    if (engine::MeshRenderer* r = scorch_.Get(); r && fade < 1.0f && r->GetMaterial()) {
        glm::vec4 c = r->GetMaterial()->Color();
        c.a = 0.85f * fade;
        r->GetMaterial()->SetColor(c);
    }
    if (age_ >= lifeTime) {
        // Off its carrier, inactive until its place in the ring comes round again.
        engine::SceneObject& root = Object();
        if (root.Parent()) root.SetParent(nullptr, true);
        root.SetActive(false);
    }
}

}  // namespace framework
