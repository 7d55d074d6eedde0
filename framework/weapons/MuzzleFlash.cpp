/*
 * Builds a star of unlit quads and a point light, then turns them on and off together for each
 * shot. Create sets up the children and the light before it adds the component, because OnCreate
 * collects both just once and hides them. From then on Flash picks a random size and turn and sets
 * a deadline in game time, and Update hides the star when that deadline passes.
 */
#include "framework/weapons/MuzzleFlash.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace framework {

MuzzleFlash& MuzzleFlash::Create(engine::SceneObject& parent, glm::vec3 localPosition) {
    engine::World& world = parent.GetWorld();
    engine::World::Batch batch(world);
    engine::SceneObject& root = world.CreateObject("Muzzle Flash", &parent);
    root.transform.SetLocalPosition(localPosition);
    root.SetLayer(engine::Layers::kIgnoreRaycast);
    auto hot =
        std::make_shared<engine::Material>("Muzzle Flash", glm::vec4{1.0f, 0.85f, 0.45f, 0.9f});
    hot->SetLit(false);
    hot->SetFogged(false);
    auto core =
        std::make_shared<engine::Material>("Muzzle Core", glm::vec4{1.0f, 1.0f, 0.9f, 1.0f});
    core->SetLit(false);
    core->SetFogged(false);
    // A star seen from behind the gun: two crossed petals facing the camera, one long
    // flame along the barrel, and a white-hot core.
    struct PartSpec {
        const char* name;
        glm::vec3 position, scale, euler;
        engine::MaterialPtr material;
    };
    const PartSpec parts[] = {
        {"Petal A", {0, 0, 0.02f}, {1.0f, 0.35f, 1.0f}, {0, 0, 0}, hot},
        {"Petal B", {0, 0, 0.02f}, {1.0f, 0.35f, 1.0f}, {0, 0, 90}, hot},
        {"Flame", {0, 0, 0.3f}, {0.35f, 1.0f, 1.0f}, {0, 90, 90}, hot},
        {"Core", {0, 0, 0}, {0.4f, 0.4f, 1.0f}, {0, 0, 45}, core},
    };
    for (const PartSpec& p : parts) {
        engine::SceneObject& o = world.CreateObject(p.name, &root);
        o.transform.SetLocalPosition(p.position);
        o.transform.SetLocalScale(p.scale);
        o.transform.SetLocalEulerAngles(p.euler);
        o.SetLayer(engine::Layers::kIgnoreRaycast);
        o.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), p.material);
    }
    auto& light = root.AddComponent<engine::Light>(engine::Light::Type::Point);
    light.SetColor({1.0f, 0.75f, 0.4f, 1.0f});
    light.SetRange(4.5f);
    return root.AddComponent<MuzzleFlash>();
}

void MuzzleFlash::OnCreate() {
    // Its parts, found once: a flash shows and hides many times a second.
    for (engine::MeshRenderer* r : Object().GetComponentsInChildren<engine::MeshRenderer>(true))
        parts_.emplace_back(r);
    light_ = Object().GetComponent<engine::Light>();
    // Starts dark: the quads and the light are built visible, so without this the gun would show a
    // flash before its first shot.
    Show(false);
}

void MuzzleFlash::Flash() {
    ++flashes_;
    // A shot during a flash replaces the deadline instead of queueing: shots at 10.00 and 10.03 s
    // with showTime 0.05 keep the star up until 10.08.
    hideAt_ = Time().GameTime() + showTime;
    // The default size of 0.11 gives 0.0825 to 0.1375. The scale sits on the root, so the parts'
    // offsets shrink with it.
    const float s = size * Rand().Range(0.75f, 1.25f);
    GetTransform().SetLocalScale({s, s, s});
    // A quarter turn is enough for the crossed petals and the square core, which look the same
    // again after 90 degrees.
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, Rand().Range(0.0f, 90.0f)});
    Show(true);
}

void MuzzleFlash::Update() {
    if (showing_ && Time().GameTime() >= hideAt_) Show(false);
}

void MuzzleFlash::Show(bool on) {
    showing_ = on;
    for (const engine::Handle<engine::MeshRenderer>& part : parts_) {
        if (engine::MeshRenderer* r = part.Get()) r->SetEnabled(on);
    }
    if (engine::Light* light = light_.Get()) light->SetIntensity(on ? lightIntensity : 0.0f);
}

}  // namespace framework
