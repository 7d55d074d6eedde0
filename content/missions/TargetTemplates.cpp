/*
 * Builds the mission targets from one table: Register adds a builder for each row, and BuildTarget
 * turns a row into a finished object. The row's model function places the detail parts under a
 * "Model" child and returns the main hull, which BuildTarget puts on the target's own object.
 * Models are measured from the floor, but the target's origin is LevelBuilder::kTargetSpawnHeight
 * above it, so the model, hull, collider and health bar are all shifted down by that height. The
 * explosion settings are the same for every kind; size, hit points and looks come from the table.
 */
#include "content/missions/TargetTemplates.h"

#include <array>
#include <memory>
#include <vector>

#include "content/effects/EffectTemplates.h"
#include "content/levels/LevelBuilder.h"
#include "content/ui/MenuKit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/ui/UiImage.h"
#include "framework/damage/ImpactSurface.h"
#include "framework/services/MinimapMarker.h"
#include "framework/services/ScreenAnchor.h"
#include "game/effects/BoomBox.h"
#include "game/effects/ExplodeableObject.h"

namespace content {

namespace {

using engine::MaterialPtr;
using engine::Mesh;
using engine::SceneObject;
using engine::World;

MaterialPtr Paint(const char* name, glm::vec4 color) {
    return std::make_shared<engine::Material>(name, color);
}

// Unlit, so the colour shows at full strength even in shade.
MaterialPtr Glow(const char* name, glm::vec4 color) {
    auto m = Paint(name, color);
    m->SetLit(false);
    return m;
}

// A box of `size` centred at `centre`, as one mesh, for the hull on the target's own object.
engine::MeshPtr HullMesh(glm::vec3 centre, glm::vec3 size) {
    // The offset is baked into the vertices because the hull is drawn by the target's own object,
    // whose transform is already the target's position. Moving all points equally leaves the
    // normals and indices valid.
    const Mesh box = Mesh::MakeBox(size);
    std::vector<engine::MeshVertex> vertices = box.Vertices();
    for (engine::MeshVertex& v : vertices) v.position += centre;
    return std::make_shared<const Mesh>("Hull", std::move(vertices), box.Indices());
}

// What a model function hands back instead of building it as a part, so that BuildTarget can put
// it on the root.
struct Hull {
    glm::vec3 centre;  // from the floor under the target
    glm::vec3 size;
    MaterialPtr material;
};

// Each model is built from the floor up under "Model"; it returns the hull.
Hull RocketLauncher(engine::ModelBuilder& m) {
    auto olive = Paint("Launcher Olive", {0.29f, 0.33f, 0.2f, 1.0f});
    auto dark = Paint("Launcher Metal", {0.14f, 0.15f, 0.16f, 1.0f});
    auto tyre = Paint("Tyre", {0.07f, 0.07f, 0.07f, 1.0f});
    auto warhead = Paint("Warhead", {0.58f, 0.1f, 0.08f, 1.0f});
    auto glass = Paint("Windscreen", {0.2f, 0.3f, 0.36f, 1.0f});
    // Three axles with a wheel on each side, six in all. The cylinder's axis is Y, so 90 degrees
    // about Z turns it into an axle along X.
    for (float z : {1.2f, 0.0f, -1.2f}) {
        for (int side = -1; side <= 1; side += 2) {
            m.Part("Wheel", Mesh::Cylinder(), tyre, {1.05f * static_cast<float>(side), 0.45f, z},
                   {0.9f, 0.18f, 0.9f}, {0.0f, 0.0f, 90.0f});
        }
    }
    m.Part("Cab", Mesh::Box(), olive, {0.0f, 1.55f, 1.55f}, {2.2f, 1.0f, 1.0f});
    m.Part("Windscreen", Mesh::Box(), glass, {0.0f, 1.7f, 2.06f}, {1.9f, 0.45f, 0.04f});
    m.Part("Turntable", Mesh::Cylinder(), dark, {0.0f, 1.25f, -0.6f}, {1.3f, 0.12f, 1.3f});
    // The rack of eight tubes, raised toward the front, on a pivot of its own.
    SceneObject& rack = m.Root().GetWorld().CreateObject("Rack", &m.Root());
    // Parts that are given &rack are placed in the rack's space, so the frame, tubes and warheads
    // tilt together. A negative angle about X lifts the +Z end.
    rack.transform.SetLocalPosition({0.0f, 2.0f, -0.6f});
    rack.transform.SetLocalEulerAngles({-30.0f, 0.0f, 0.0f});
    m.Part("Frame", Mesh::Box(), olive, {0.0f, 0.0f, 0.0f}, {1.7f, 0.9f, 2.6f}, {}, &rack);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Columns fall at -0.6, -0.2, 0.2 and 0.6 and rows at -0.2 and 0.2, which centres the
            // tubes on the frame.
            const glm::vec3 at{-0.6f + 0.4f * static_cast<float>(col),
                               -0.2f + 0.4f * static_cast<float>(row), 0.0f};
            m.Part("Tube", Mesh::Cylinder(), dark, at + glm::vec3(0.0f, 0.0f, 0.1f),
                   {0.32f, 1.4f, 0.32f}, {90.0f, 0.0f, 0.0f}, &rack);
            // 1.4 ahead of its tube's centre, which puts the tip beyond the frame's front face at
            // z 1.3.
            m.Part("Warhead", Mesh::Sphere(), warhead, at + glm::vec3(0.0f, 0.0f, 1.5f),
                   {0.26f, 0.26f, 0.3f}, {}, &rack);
        }
    }
    return {{0.0f, 0.95f, 0.0f}, {2.3f, 0.5f, 3.6f}, olive};
}

Hull AntiAirGun(engine::ModelBuilder& m) {
    auto concrete = Paint("Gun Pit", {0.5f, 0.5f, 0.48f, 1.0f});
    auto sand = Paint("Sandbag", {0.62f, 0.57f, 0.42f, 1.0f});
    auto grey = Paint("Gun Grey", {0.33f, 0.36f, 0.33f, 1.0f});
    auto dark = Paint("Gun Barrel", {0.1f, 0.1f, 0.11f, 1.0f});
    m.Part("Platform", Mesh::Cylinder(), concrete, {0.0f, 0.12f, 0.0f}, {2.6f, 0.12f, 2.6f});
    for (int i = 0; i < 10; ++i) {
        // Ten places stand 36 degrees apart, starting from 180: i = 0 would be at z -1.45, and i =
        // 5 is at z +1.45, in front. Leaving out the first gives nine stacks. Each is yawed by its
        // own step, so its long side follows the ring.
        if (i == 0) continue;  // the way in, at the back
        const float a = glm::radians(36.0f * static_cast<float>(i) + 180.0f);
        m.Part("Sandbags", Mesh::Box(), sand, {1.45f * std::sin(a), 0.4f, 1.45f * std::cos(a)},
               {0.9f, 0.55f, 0.4f}, {0.0f, 36.0f * static_cast<float>(i), 0.0f});
    }
    m.Part("Pedestal", Mesh::Cylinder(), grey, {0.0f, 0.6f, 0.0f}, {0.5f, 0.35f, 0.5f});
    m.Part("Shield", Mesh::Box(), grey, {0.0f, 1.45f, 0.55f}, {1.3f, 0.7f, 0.06f},
           {-10.0f, 0.0f, 0.0f});
    m.Part("Seat", Mesh::Box(), dark, {0.0f, 1.05f, -0.55f}, {0.4f, 0.08f, 0.4f});
    for (int side = -1; side <= 1; side += 2) {
        // 55 degrees about X tips the upright cylinder forward, which leaves the barrels pointing
        // 35 degrees above the horizon.
        m.Part("Barrel", Mesh::Cylinder(), dark, {0.22f * static_cast<float>(side), 1.75f, 1.15f},
               {0.1f, 1.0f, 0.1f}, {55.0f, 0.0f, 0.0f});
        m.Part("Magazine", Mesh::Box(), grey, {0.45f * static_cast<float>(side), 1.45f, 0.15f},
               {0.18f, 0.4f, 0.3f});
    }
    return {{0.0f, 1.3f, 0.05f}, {0.9f, 0.6f, 1.1f}, grey};
}

Hull Radar(engine::ModelBuilder& m) {
    auto cabin = Paint("Radar Cabin", {0.27f, 0.3f, 0.27f, 1.0f});
    auto grey = Paint("Radar Dish", {0.7f, 0.72f, 0.7f, 1.0f});
    auto dark = Paint("Radar Metal", {0.16f, 0.17f, 0.17f, 1.0f});
    auto beacon = Glow("Beacon", {1.0f, 0.15f, 0.1f, 1.0f});
    // The cabin is the returned hull, whose faces are 1.1 from the centre. The door and the vent
    // are centred at 1.11, so they stand slightly proud of the walls and do not flicker against
    // them.
    m.Part("Door", Mesh::Box(), dark, {0.0f, 0.8f, 1.11f}, {0.7f, 1.3f, 0.04f});
    m.Part("Vent", Mesh::Box(), dark, {1.11f, 1.3f, 0.0f}, {0.04f, 0.3f, 1.2f});
    m.Part("Mast", Mesh::Cylinder(), dark, {0.0f, 2.6f, 0.0f}, {0.25f, 0.8f, 0.25f});
    m.Part("Mount", Mesh::Box(), dark, {0.0f, 3.45f, 0.0f}, {0.5f, 0.2f, 0.4f});
    // A sphere flattened to 0.35 deep makes the dish; the negative angle about X tilts its face
    // upward.
    m.Part("Dish", Mesh::Sphere(), grey, {0.0f, 3.8f, 0.15f}, {2.8f, 1.5f, 0.35f},
           {-15.0f, 0.0f, 0.0f});
    m.Part("Feed", Mesh::Cylinder(), dark, {0.0f, 3.9f, 0.75f}, {0.06f, 0.45f, 0.06f},
           {75.0f, 0.0f, 0.0f});
    m.Part("Beacon", Mesh::Sphere(), beacon, {0.0f, 4.65f, 0.0f}, {0.16f, 0.16f, 0.16f});
    return {{0.0f, 0.95f, 0.0f}, {2.2f, 1.9f, 2.2f}, cabin};
}

Hull FuelTruck(engine::ModelBuilder& m) {
    auto body = Paint("Truck", {0.27f, 0.31f, 0.2f, 1.0f});
    auto tank = Paint("Fuel Tank", {0.58f, 0.6f, 0.58f, 1.0f});
    auto stripe = Paint("Hazard Stripe", {0.85f, 0.62f, 0.08f, 1.0f});
    auto glass = Paint("Windscreen", {0.2f, 0.3f, 0.36f, 1.0f});
    auto tyre = Paint("Tyre", {0.07f, 0.07f, 0.07f, 1.0f});
    m.Part("Cab", Mesh::Box(), body, {0.0f, 1.55f, 2.3f}, {2.3f, 1.7f, 1.5f});
    m.Part("Windscreen", Mesh::Box(), glass, {0.0f, 1.85f, 3.06f}, {2.0f, 0.65f, 0.04f});
    m.Part("Bumper", Mesh::Box(), tyre, {0.0f, 0.55f, 3.1f}, {2.3f, 0.2f, 0.12f});
    m.Part("Tank", Mesh::Cylinder(), tank, {0.0f, 1.75f, -0.7f}, {1.9f, 1.85f, 1.9f},
           {90.0f, 0.0f, 0.0f});
    // Slightly wider than the tank, 1.93 against 1.9, so the band shows around it instead of being
    // hidden inside.
    m.Part("Stripe", Mesh::Cylinder(), stripe, {0.0f, 1.75f, -0.7f}, {1.93f, 0.2f, 1.93f},
           {90.0f, 0.0f, 0.0f});
    m.Part("Hatch", Mesh::Cylinder(), body, {0.0f, 2.72f, -0.7f}, {0.5f, 0.06f, 0.5f});
    for (float z : {2.2f, -0.6f, -1.9f}) {
        for (int side = -1; side <= 1; side += 2) {
            m.Part("Wheel", Mesh::Cylinder(), tyre, {1.1f * static_cast<float>(side), 0.48f, z},
                   {0.95f, 0.2f, 0.95f}, {0.0f, 0.0f, 90.0f});
        }
    }
    // The hull is the low chassis that the cab, tank and wheels sit around: 0.35 high and 6.2
    // long, centred 0.75 above the floor.
    return {{0.0f, 0.75f, 0.0f}, {2.2f, 0.35f, 6.2f}, body};
}

// One row of the target table: all that differs between the targets.
struct Kind {
    const char* path;
    const char* name;
    Hull (*model)(engine::ModelBuilder&);
    glm::vec3 size;  // of its collider, standing on the floor
    float hitPoints;
};
// The row's index is the kind number that Path takes, so the order must not change. If kKinds
// grows, a row has to be added too: the array would still compile, but with a null path and model
// in the extra row.
const std::array<Kind, TargetTemplates::kKinds> kTargets = {{
    {"Targets/Rocket", "Rocket Launcher", &RocketLauncher, {2.4f, 2.8f, 3.8f}, 400.0f},
    {"Targets/25mm", "25mm Gun", &AntiAirGun, {3.2f, 2.3f, 3.2f}, 450.0f},
    {"Targets/Radar", "Radar", &Radar, {2.4f, 4.5f, 2.4f}, 350.0f},
    {"Targets/Truck", "Fuel Truck", &FuelTruck, {2.5f, 3.0f, 6.4f}, 550.0f},
}};

// The red bar that floats over the target while it is in view.
engine::UiImage& HealthBar(World& world, SceneObject& root, float height) {
    // The bar is a child of the target, so it belongs to that target alone. The returned image is
    // the coloured fill, not the dark frame behind it.
    SceneObject& canvas = MenuKit::Screen(world, &root, "Target Bar", "Untagged", 4);
    SceneObject& frame =
        MenuKit::Node(world, canvas, "Target Health", {0.0f, 0.0f}, {110.0f, 12.0f});
    auto& back = frame.AddComponent<engine::UiImage>();
    back.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    SceneObject& fill = MenuKit::Fill(world, frame, "Target Health Fill", 2.0f);
    auto& bar = fill.AddComponent<engine::UiImage>();
    bar.SetColor({0.88f, 0.22f, 0.14f, 1.0f});
    // Filled from the left, the bar empties toward its left end as its fill amount drops.
    bar.SetType(engine::UiImage::Type::Filled);
    bar.SetFillMethod(engine::UiImage::FillMethod::Horizontal);
    bar.SetFillOrigin(engine::UiImage::FillOrigin::Left);
    auto& anchor = canvas.AddComponent<framework::ScreenAnchor>();
    anchor.follower = &frame;
    // The offset counts from the target's origin, so the spawn height is taken off to end 0.6
    // above the collider's top. For the rocket launcher, 2.8 high, that is 3.4 above the floor.
    anchor.offset = {0.0f, height - LevelBuilder::kTargetSpawnHeight + 0.6f, 0.0f};
    // Neither image takes pointer input, so the bar cannot catch a touch meant for the controls.
    back.SetRaycastTarget(false);
    bar.SetRaycastTarget(false);
    return bar;
}

void Explosion(World& world, game::BoomBox& boom) {
    boom.explosiveForce.addExplosiveForce = true;
    boom.explosiveForce.explosionRadius = 8.0f;
    boom.explosiveForce.explosionPower = 10.0f;
    boom.explosiveForce.shakeTheCamera = true;
    boom.explosiveForce.shakePower = 0.9f;
    boom.explosionParticles.generateParticles = true;
    boom.explosionParticles.explosionEffect = EffectTemplates::kTargetExplosion;
    boom.lights.emitLight = true;
    boom.lights.lightTemplate = EffectTemplates::kExplosionLight;
    boom.explosionAudio.playExplosionAudio = true;
    if (auto* audio = world.System<engine::AudioSystem>()) {
        for (const char* name : {"explosion_1", "explosion_2", "explosion_3"}) {
            if (auto clip = audio->Clips().Find(name))
                boom.explosionAudio.explosionSound.push_back(std::move(clip));
        }
    }
    // Replaces the value set above: with no audio system or no clip found, the list is empty and
    // sound is turned off.
    boom.explosionAudio.playExplosionAudio = !boom.explosionAudio.explosionSound.empty();
    boom.wreckage.generateWreckage = true;
    boom.wreckage.wreckedObject.assign(EffectTemplates::kWrecks.begin(),
                                       EffectTemplates::kWrecks.end());
    boom.shrapnel.generateShrapnel = true;
    boom.shrapnel.shrapnelMin = 8;
    boom.shrapnel.shrapnelMax = 14;
    boom.shrapnel.randomizeScale = true;
    boom.shrapnel.lifeSpan = 8.0f;
    boom.shrapnel.shrapnelFragments.assign(EffectTemplates::kFragments.begin(),
                                           EffectTemplates::kFragments.end());
    // Continuous forces over one physics step: newtons enough to throw a kilogram far.
    boom.shrapnelForce.minForce = {-450.0f, 350.0f, -450.0f};
    // Sideways the range is symmetric, but the upward force runs from 350 to 800, so no fragment
    // is pushed down.
    boom.shrapnelForce.maxForce = {450.0f, 800.0f, 450.0f};
    boom.forceDirection.useForceDirection = true;
    // Points at the target itself, the object this BoomBox is on.
    boom.forceDirection.directionTransform = &boom.Object();
    boom.forceDirection.directionStrength = 250.0f;
    boom.smokeParticles.generateSmoke = true;
    boom.smokeParticles.smokeSystem = EffectTemplates::kSmoke;
}

SceneObject& BuildTarget(World& world, SceneObject* parent, const Kind& kind) {
    SceneObject& root = world.CreateObject(kind.name, parent);
    root.SetTag("Explodeable");
    SceneObject& model = world.CreateObject("Model", &root);
    // Lowers the model so that its zero height lies on the floor while the target's origin stays
    // at its middle.
    model.transform.SetLocalPosition({0.0f, -LevelBuilder::kTargetSpawnHeight, 0.0f});
    engine::ModelBuilder builder(model);
    const Hull hull = kind.model(builder);
    // The hull's centre needs the same shift as the model because it is drawn by the root, not
    // under "Model".
    root.AddComponent<engine::MeshRenderer>(
        HullMesh(hull.centre - glm::vec3(0.0f, LevelBuilder::kTargetSpawnHeight, 0.0f), hull.size),
        hull.material);

    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = kind.size;
    // Half the height minus the spawn height puts the box's bottom on the floor. With a height of
    // 2.8 it runs from the floor to 2.8 above it, whatever the spawn height is.
    box.center = {0.0f, kind.size.y * 0.5f - LevelBuilder::kTargetSpawnHeight, 0.0f};
    framework::ImpactSurface::Mark(root, framework::ImpactSurface::Kind::Metal);
    root.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Target;

    auto& target = root.AddComponent<game::ExplodeableObject>();
    target.hitPoints = kind.hitPoints;
    // Every layer but the ignore-raycast one, so volumes such as the hostages' rescue triggers are
    // left out of the blast.
    target.blastMask = ~engine::Layers::Bit(engine::Layers::kIgnoreRaycast);
    target.healthBar = &HealthBar(world, root, kind.size.y);
    Explosion(world, root.AddComponent<game::BoomBox>());
    return root;
}

}  // namespace

void TargetTemplates::Register(World& world) {
    for (const Kind& kind : kTargets) {
        // The reference stays valid because the rows are static; each call builds a new target.
        world.templates.Register(kind.path, [&kind](World& w, SceneObject* parent) -> SceneObject& {
            return BuildTarget(w, parent, kind);
        });
    }
}

// The range is checked before the cast, so -1 or 4 gives an empty string and never indexes the
// table.
std::string TargetTemplates::Path(int kind) {
    return kind >= 0 && kind < kKinds ? kTargets[static_cast<std::size_t>(kind)].path
                                      : std::string();
}

}  // namespace content
