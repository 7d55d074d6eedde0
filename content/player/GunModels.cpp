#include "content/player/GunModels.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"

namespace content {

namespace {

using engine::Mesh;
using Kind = GunSpec::Kind;

engine::MaterialPtr Metal() {
    return std::make_shared<engine::Material>("Gun Metal", glm::vec4{0.13f, 0.13f, 0.14f, 1.0f});
}
engine::MaterialPtr Polymer() {
    return std::make_shared<engine::Material>("Gun Polymer", glm::vec4{0.22f, 0.2f, 0.17f, 1.0f});
}
engine::MaterialPtr Accent(Kind kind) {
    const glm::vec4 tan{0.45f, 0.38f, 0.26f, 1.0f}, olive{0.28f, 0.32f, 0.2f, 1.0f};
    return std::make_shared<engine::Material>(
        "Gun Furniture", kind == Kind::Sniper || kind == Kind::Marksman ? olive : tan);
}

}  // namespace

GunModels::Built GunModels::Gun(engine::SceneObject& parent, const GunSpec& gun) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("Gun Model", &parent);
    root.SetTag("gun");
    root.SetLayer(parent.Layer());
    engine::ModelBuilder b(root);
    auto metal = Metal();
    auto polymer = Polymer();
    auto accent = Accent(gun.kind);
    // Sizes in metres; the barrel points along +Z; a cylinder is 2 long along Y, so a
    // barrel is a cylinder turned 90 degrees about X.
    auto barrel = [&](float z0, float length, float diameter, float y = 0.0f) {
        b.Part("Barrel", Mesh::Cylinder(), metal, {0.0f, y, z0 + length * 0.5f},
               {diameter, length * 0.5f, diameter}, {90.0f, 0.0f, 0.0f});
        return z0 + length;
    };
    float muzzleZ = 0.0f;
    switch (gun.kind) {
        case Kind::Pistol:
            b.Part("Slide", Mesh::Box(), metal, {0, 0.0f, 0.02f}, {0.035f, 0.04f, 0.19f});
            b.Part("Grip", Mesh::Box(), polymer, {0, -0.065f, -0.045f}, {0.032f, 0.1f, 0.045f},
                   {-12, 0, 0});
            b.Part("Trigger Guard", Mesh::Box(), polymer, {0, -0.03f, 0.0f}, {0.01f, 0.02f, 0.04f});
            muzzleZ = 0.12f;
            break;
        case Kind::Smg:
            b.Part("Body", Mesh::Box(), metal, {0, 0, 0}, {0.05f, 0.07f, 0.28f});
            b.Part("Grip", Mesh::Box(), polymer, {0, -0.08f, -0.06f}, {0.035f, 0.1f, 0.045f},
                   {-12, 0, 0});
            b.Part("Magazine", Mesh::Box(), metal, {0, -0.1f, 0.05f}, {0.03f, 0.14f, 0.04f});
            b.Part("Stock", Mesh::Box(), polymer, {0, -0.01f, -0.2f}, {0.03f, 0.05f, 0.14f});
            muzzleZ = barrel(0.14f, 0.08f, 0.025f);
            break;
        case Kind::Rifle:
        case Kind::Marksman:
        case Kind::Sniper: {
            const float length = gun.kind == Kind::Rifle ? 0.42f : 0.5f;
            b.Part("Receiver", Mesh::Box(), metal, {0, 0, 0}, {0.055f, 0.075f, length});
            b.Part("Handguard", Mesh::Box(), accent, {0, -0.005f, length * 0.5f + 0.08f},
                   {0.05f, 0.06f, 0.18f});
            b.Part("Grip", Mesh::Box(), polymer, {0, -0.085f, -0.08f}, {0.035f, 0.1f, 0.045f},
                   {-15, 0, 0});
            b.Part("Magazine", Mesh::Box(), metal, {0, -0.11f, 0.04f}, {0.035f, 0.13f, 0.06f},
                   {8, 0, 0});
            b.Part("Stock", Mesh::Box(), accent, {0, -0.02f, -length * 0.5f - 0.11f},
                   {0.04f, 0.08f, 0.22f});
            const float barrelLength = gun.kind == Kind::Sniper ? 0.4f : 0.22f;
            muzzleZ = barrel(length * 0.5f + 0.17f, barrelLength, gun.silenced ? 0.045f : 0.022f);
            if (gun.kind != Kind::Rifle || gun.zoomFieldOfView <= 35.0f) {
                b.Part("Scope", Mesh::Cylinder(), metal, {0, 0.07f, 0.02f}, {0.045f, 0.11f, 0.045f},
                       {90, 0, 0});
            }
            break;
        }
        case Kind::Shotgun:
            b.Part("Receiver", Mesh::Box(), metal, {0, 0, 0}, {0.055f, 0.07f, 0.3f});
            b.Part("Pump", Mesh::Box(), accent, {0, -0.045f, 0.28f}, {0.05f, 0.045f, 0.16f});
            b.Part("Grip", Mesh::Box(), accent, {0, -0.08f, -0.07f}, {0.035f, 0.1f, 0.045f},
                   {-15, 0, 0});
            b.Part("Stock", Mesh::Box(), accent, {0, -0.03f, -0.27f}, {0.045f, 0.09f, 0.24f});
            b.Part("Tube", Mesh::Cylinder(), metal, {0, -0.03f, 0.3f}, {0.025f, 0.2f, 0.025f},
                   {90, 0, 0});
            muzzleZ = barrel(0.15f, 0.38f, 0.032f, 0.01f);
            break;
        case Kind::MachineGun:
            b.Part("Receiver", Mesh::Box(), metal, {0, 0, 0}, {0.075f, 0.095f, 0.5f});
            b.Part("Box Magazine", Mesh::Box(), accent, {-0.02f, -0.1f, 0.02f},
                   {0.08f, 0.1f, 0.11f});
            b.Part("Grip", Mesh::Box(), polymer, {0, -0.09f, -0.12f}, {0.035f, 0.1f, 0.045f},
                   {-15, 0, 0});
            b.Part("Stock", Mesh::Box(), polymer, {0, -0.02f, -0.36f}, {0.045f, 0.09f, 0.22f});
            muzzleZ = barrel(0.25f, 0.32f, 0.035f);
            break;
    }
    return {&root, {0.0f, 0.0f, muzzleZ + 0.02f}};
}

GunModels::Built GunModels::GrenadeInHand(engine::SceneObject& parent) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("Grenade Model", &parent);
    root.SetTag("gun");
    root.SetLayer(parent.Layer());
    engine::ModelBuilder b(root);
    b.Part("Body", Mesh::Sphere(),
           std::make_shared<engine::Material>("Grenade", glm::vec4{0.2f, 0.28f, 0.16f, 1.0f}),
           {0, 0, 0}, {0.075f, 0.09f, 0.075f});
    b.Part("Lever", Mesh::Box(), Metal(), {0.0f, 0.05f, 0.02f}, {0.015f, 0.03f, 0.05f});
    return {&root, {0.0f, 0.0f, 0.0f}};
}

}  // namespace content
