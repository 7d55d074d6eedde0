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

namespace framework {

namespace {

engine::MaterialPtr Unlit(const char* name, glm::vec4 color) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->SetLit(false);
    return m;
}

}  // namespace

engine::SceneObject& ImpactMark::Spawn(engine::World& world, glm::vec3 point, glm::vec3 normal,
                                       engine::SceneObject* parent) {
    engine::SceneObject* made = nullptr;
    {
        engine::World::Batch batch(world);
        if (glm::length(normal) < 1e-4f) normal = glm::vec3(0, 1, 0);
        normal = glm::normalize(normal);
        engine::SceneObject& root = world.CreateObject("Impact");
        root.SetLayer(engine::Layers::kIgnoreRaycast);
        root.transform.SetPosition(point + normal * 0.006f);
        // The quad faces its local -Z: point that along the normal.
        const glm::vec3 up = std::fabs(normal.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        root.transform.SetRotation(engine::Transform::LookRotation(-normal, up));
        root.AddComponent<ImpactMark>();

        engine::SceneObject& scorch = world.CreateObject("Scorch", &root);
        scorch.SetLayer(engine::Layers::kIgnoreRaycast);
        scorch.transform.SetLocalScale(glm::vec3(0.07f + world.random.Range(0.0f, 0.03f)));
        scorch.transform.SetLocalEulerAngles({0.0f, 0.0f, world.random.Range(0.0f, 90.0f)});
        scorch.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(),
                                                  Unlit("Scorch", {0.04f, 0.035f, 0.03f, 0.85f}));

        auto spark = Unlit("Spark", {1.0f, 0.85f, 0.4f, 1.0f});
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& s = world.CreateObject("Spark", &root);
            s.SetLayer(engine::Layers::kIgnoreRaycast);
            s.transform.SetPosition(point + normal * 0.02f);
            s.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(), spark);
            auto& f = s.AddComponent<EffectFader>();
            const glm::vec3 jitter(world.random.Range(-1.0f, 1.0f), world.random.Range(-1.0f, 1.0f),
                                   world.random.Range(-1.0f, 1.0f));
            f.velocity = (normal * 2.0f + jitter) * world.random.Range(2.0f, 4.0f);
            f.gravity = 9.8f;
            f.startScale = glm::vec3(0.025f);
            f.endScale = glm::vec3(0.01f);
            f.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
            f.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
            f.life = 0.18f + world.random.Range(0.0f, 0.1f);
        }
        engine::SceneObject& dust = world.CreateObject("Dust", &root);
        dust.SetLayer(engine::Layers::kIgnoreRaycast);
        dust.transform.SetPosition(point + normal * 0.05f);
        dust.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(),
                                                Unlit("Dust", {0.55f, 0.5f, 0.45f, 0.5f}));
        auto& puff = dust.AddComponent<EffectFader>();
        puff.velocity = normal * 0.6f;
        puff.drag = 2.0f;
        puff.startScale = glm::vec3(0.05f);
        puff.endScale = glm::vec3(0.35f);
        puff.startColor = {0.6f, 0.55f, 0.5f, 0.55f};
        puff.endColor = {0.6f, 0.55f, 0.5f, 0.0f};
        puff.life = 0.45f;
        made = &root;
    }
    if (parent) made->SetParent(parent, true);
    return *made;
}

void ImpactMark::Update() {
    age_ += Time().DeltaTime();
    // The scorch holds, then fades over its last second.
    const float fade = std::clamp(lifeTime - age_, 0.0f, 1.0f);
    if (engine::SceneObject* scorch = Object().FindChild("Scorch")) {
        if (auto* r = scorch->GetComponent<engine::MeshRenderer>()) {
            // Each mark has its own scorch material.
            if (fade < 1.0f && r->GetMaterial()) {
                glm::vec4 c = r->GetMaterial()->Color();
                c.a = 0.85f * fade;
                r->GetMaterial()->SetColor(c);
            }
        }
    }
    if (age_ >= lifeTime) GetWorld().Destroy(&Object());
}

}  // namespace framework
