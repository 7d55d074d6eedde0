#include "framework/npc/NpcRemains.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace framework {

namespace {

// The box, in the model's own space, around every mesh drawn below it; a standing
// person's box when nothing is drawn.
void BoundsOfModel(engine::SceneObject& model, glm::vec3& centre, glm::vec3& size) {
    constexpr float kBig = std::numeric_limits<float>::max();
    glm::vec3 lo(kBig), hi(-kBig);
    for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!r->GetMesh()) continue;
        const glm::vec3 a = r->GetMesh()->BoundsMin(), b = r->GetMesh()->BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y,
                            (corner & 4) ? b.z : a.z);
            glm::vec3 p =
                model.transform.InverseTransformPoint(r->GetTransform().TransformPoint(local));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (lo.x > hi.x) {
        centre = glm::vec3(0.0f, 0.85f, 0.0f);
        size = glm::vec3(0.5f, 1.7f, 0.35f);
        return;
    }
    centre = (lo + hi) * 0.5f;
    size = glm::max(hi - lo, glm::vec3(0.1f));
}

bool HasSolidCollider(engine::SceneObject& model) {
    for (engine::Collider* c : model.GetComponentsInChildren<engine::Collider>(true)) {
        if (!c->isTrigger) return true;
    }
    return false;
}

}  // namespace

NpcRemains& NpcRemains::Leave(engine::SceneObject& model, Settings settings) {
    engine::World& world = model.GetWorld();
    glm::vec3 centre, size;
    BoundsOfModel(model, centre, size);
    NpcRemains* remains = nullptr;
    engine::RigidBody* body = nullptr;
    {
        engine::World::Batch batch(world);
        // A body turns about its object's origin: the remains hold the model from the
        // middle of its shape, so it topples like a body rather than rocking on its feet.
        engine::SceneObject& holder = world.CreateObject(model.Name() + " (remains)");
        holder.SetLayer(model.Layer());
        holder.transform.SetPosition(model.transform.TransformPoint(centre));
        holder.transform.SetRotation(model.transform.Rotation());
        model.SetParent(&holder, true);
        if (!HasSolidCollider(model)) {
            holder.AddComponent<engine::BoxCollider>().size = size * model.transform.LossyScale();
        }
        body = &holder.AddComponent<engine::RigidBody>();
        body->mass = settings.mass;
        body->angularDrag = 0.8f;
        remains = &holder.AddComponent<NpcRemains>();
        remains->settings = std::move(settings);
    }
    // Topple about the horizontal axis across the push, so the body falls the way the
    // hit went; without a push it falls backwards.
    const glm::vec3 push = remains->settings.push;
    glm::vec3 flat(push.x, 0.0f, push.z);
    if (glm::length(flat) < 1e-3f) flat = -model.transform.Forward();
    flat.y = 0.0f;
    if (glm::length(flat) < 1e-3f) flat = glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), flat));
    body->SetAngularVelocity(axis * remains->settings.spin);
    body->AddForce(push, engine::ForceMode::Impulse);
    return *remains;
}

void NpcRemains::OnCreate() {
    StartRoutine("Linger", Linger());
}

engine::Routine NpcRemains::Linger() {
    const float removal = settings.removalDelay > 0.0f ? settings.removalDelay : 0.0f;
    if (settings.later) {
        const float first = settings.laterDelay > 0.0f ? settings.laterDelay : 0.0f;
        co_await engine::Wait::Seconds(first);
        auto later = std::move(settings.later);
        settings.later = nullptr;
        later();
        // The body stays at least until the late call has run.
        if (removal > first) co_await engine::Wait::Seconds(removal - first);
    } else {
        co_await engine::Wait::Seconds(removal);
    }
    GetWorld().Destroy(&Object());
}

}  // namespace framework
