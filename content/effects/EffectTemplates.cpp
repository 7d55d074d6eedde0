/*
 * Builds explosion effects, the debris they leave and the damageable props, each through a
 * function that takes a world and a parent and returns the root of a fresh copy. Register, at the
 * end, ties these functions to the template paths of the header. Templates refer to one another by
 * path: a prop's blast names the smoke or blast template, and the big explosion names the burning
 * debris. Materials are function-local statics, made on first use and handed to later copies as
 * well.
 */
#include "content/effects/EffectTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleEmitter.h"
#include "framework/damage/ImpactSurface.h"
#include "framework/props/BreakableProp.h"
#include "framework/props/ExplosiveProp.h"
#include "framework/props/FallingProp.h"
#include "framework/props/LandMine.h"
#include "framework/services/ParticlePresets.h"
#include "game/effects/GenerateParticles.h"
#include "game/effects/LightDecay.h"
#include "game/effects/explosionForce.h"

namespace content {

namespace {

using engine::Mesh;
using engine::ParticleCurve;
using engine::ParticleEmitter;
using engine::ParticleGradient;
using engine::ParticleMaterial;
using engine::SceneObject;
using engine::World;

// The land mine's trigger mask is built from exactly these two layers. The numbers are written out
// here, so a change in the layer numbering has to be made here too.
constexpr int kPlayerLayer = 11;
constexpr int kNpcLayer = 13;

// One static material, created at the first call and shared by the debris of all explosions. The
// tones of the pieces come from the emitter's colorA and colorB.
const engine::ParticleMaterialPtr& DebrisMaterial() {
    static const auto m = std::make_shared<ParticleMaterial>("Debris");
    return m;
}

// Makes a new material on each call. Callers keep the result in a static, so a colour is set up
// once however many copies of a prop are built.
engine::MaterialPtr Paint(const char* name, glm::vec4 color) {
    return std::make_shared<engine::Material>(name, color);
}

// Common start of the pure effects. Explosive and LandMine leave the ignore-raycast layer out of
// their blast masks, so these objects are not among a blast's targets.
SceneObject& EffectRoot(World& world, SceneObject* parent, const char* name) {
    SceneObject& root = world.CreateObject(name, parent);
    root.SetLayer(engine::Layers::kIgnoreRaycast);
    return root;
}

SceneObject& TargetExplosion(World& world, SceneObject* parent) {
    SceneObject& root = EffectRoot(world, parent, "Target Explosion");
    // The fire ball climbs in two pushes.
    ParticleEmitter& fire = framework::ParticlePresets::Fire(root, 4.5f, 1.3f);
    // 40 particles at the start and 22 more at 0.15 make 62, which fits under the cap of 70. The
    // second burst also has to fall within the duration of 0.3.
    fire.bursts = {{0.0f, 40}, {0.15f, 22}};
    fire.duration = 0.3f;
    fire.maxParticles = 70;
    fire.radius = 1.2f;
    fire.speed = {2.0f, 7.0f};
    // Negative gravity makes the fire rise; the debris further down uses a positive 9.8 to fall.
    fire.gravity = -3.0f;
    fire.destroyWhenDone = true;

    // The shock throws up a ring of dust and grit.
    auto& dust = root.AddComponent<ParticleEmitter>();
    dust.material = framework::ParticlePresets::SmokeMaterial();
    dust.shape = ParticleEmitter::Shape::Hemisphere;
    dust.bursts = {{0.0f, 30}};
    dust.duration = 0.1f;
    // Equal to the burst, so the whole ring appears at once; more dust needs both numbers raised.
    dust.maxParticles = 30;
    dust.lifetime = {1.2f, 2.2f};
    dust.speed = {6.0f, 11.0f};
    dust.size = {1.4f, 2.4f};
    dust.radius = 0.8f;
    dust.drag = 2.8f;
    dust.gravity = 0.4f;
    dust.sizeOverLife = ParticleCurve::Linear(0.6f, 2.4f);
    dust.colorA = {0.42f, 0.38f, 0.31f, 1.0f};
    dust.colorB = {0.55f, 0.5f, 0.42f, 1.0f};
    // The gradient stays white and changes only in alpha, which leaves the tone of the dust to
    // colorA and colorB.
    dust.colorOverLife =
        ParticleGradient::Linear({1.0f, 1.0f, 1.0f, 0.6f}, {1.0f, 1.0f, 1.0f, 0.0f});

    framework::ParticlePresets::Sparks(root, 70, 20.0f);

    auto& debris = root.AddComponent<ParticleEmitter>();
    debris.material = DebrisMaterial();
    debris.shape = ParticleEmitter::Shape::Hemisphere;
    debris.bursts = {{0.0f, 30}};
    debris.duration = 0.1f;
    debris.maxParticles = 30;
    debris.lifetime = {1.0f, 2.2f};
    debris.speed = {5.0f, 12.0f};
    debris.size = {0.12f, 0.3f};
    debris.spin = {-400.0f, 400.0f};
    debris.gravity = 9.8f;
    debris.colorA = {0.05f, 0.05f, 0.05f, 1.0f};
    debris.colorB = {0.16f, 0.13f, 0.1f, 1.0f};
    // Pieces stay solid for 80 percent of their life and fade over the rest: one that lives 2
    // seconds starts to fade at 1.6.
    debris.colorOverLife = ParticleGradient()
                               .Add(0.0f, {1.0f, 1.0f, 1.0f, 1.0f})
                               .Add(0.8f, {1.0f, 1.0f, 1.0f, 1.0f})
                               .Add(1.0f, {1.0f, 1.0f, 1.0f, 0.0f});

    // Now and then burning pieces are left lying about.
    SceneObject& spawner = world.CreateObject("Burning Debris Spawner", &root);
    // The debris is named by path and not built here, so kBurningDebris has to be registered in
    // the same world.
    auto& chance = spawner.AddComponent<game::GenerateParticles>();
    chance.particles = EffectTemplates::kBurningDebris;
    chance.particleChance = 70;
    return root;
}

SceneObject& BurningDebris(World& world, SceneObject* parent) {
    SceneObject& root = EffectRoot(world, parent, "Burning Debris");
    ParticleEmitter& fire = framework::ParticlePresets::Fire(root, 0.9f, 0.8f);
    fire.shape = ParticleEmitter::Shape::Cone;
    fire.coneAngle = 15.0f;
    fire.radius = 1.8f;
    fire.rate = 28.0f;
    fire.duration = 3.0f;
    // A rate of 28 over a duration of 3 would give 84 flames in all; the cap limits how many burn
    // at the same time to 40.
    fire.maxParticles = 40;
    fire.speed = {0.8f, 2.0f};
    fire.sizeOverLife = ParticleCurve::Linear(1.0f, 0.2f);
    fire.destroyWhenDone = true;
    return root;
}

SceneObject& ExplosionLight(World& world, SceneObject* parent) {
    SceneObject& root = EffectRoot(world, parent, "Explosion Light");
    auto& light = root.AddComponent<engine::Light>(engine::Light::Type::Point);
    light.SetColor({1.0f, 0.7f, 0.4f, 1.0f});
    light.SetIntensity(3.0f);
    light.SetRange(16.0f);
    // There is no emitter here whose destroyWhenDone could end the effect, so its course over time
    // is left to LightDecay.
    root.AddComponent<game::LightDecay>().lightTime = 0.35f;
    return root;
}

SceneObject& Smoke(World& world, SceneObject* parent) {
    SceneObject& root = EffectRoot(world, parent, "Smoke");
    ParticleEmitter& smoke = framework::ParticlePresets::Smoke(root, 2.2f, 6.5f);
    smoke.shape = ParticleEmitter::Shape::Cone;
    smoke.coneAngle = 12.0f;
    smoke.radius = 0.8f;
    // Matches the 0.3 duration of the big explosion's fire: spawned together, the column begins as
    // the fire stops emitting.
    smoke.startDelay = 0.3f;
    smoke.rate = 9.0f;
    smoke.duration = 7.0f;
    // A rate of 9 over a duration of 7 gives 63 puffs, so the cap of 80 does not thin the column,
    // however long each puff lives.
    smoke.maxParticles = 80;
    smoke.speed = {1.5f, 2.6f};
    smoke.destroyWhenDone = true;
    return root;
}

// A piece of metal thrown out, glowing and trailing sparks for a moment.
struct FragmentShape {
    const char* name;
    // Full edge lengths. The same vector scales the drawn box and sizes the collider, so the two
    // stay equal.
    glm::vec3 size;
};
// Register uses one index for this table and kFragments, so entry 0 becomes "Effects/Fragment 1".
// Keep both the same length and in the same order.
constexpr std::array<FragmentShape, 3> kFragmentShapes = {{
    {"Fragment Plate", {0.35f, 0.05f, 0.25f}},
    {"Fragment Bar", {0.12f, 0.12f, 0.45f}},
    {"Fragment Chunk", {0.22f, 0.18f, 0.2f}},
}};

SceneObject& Fragment(World& world, SceneObject* parent, const FragmentShape& shape) {
    SceneObject& root = world.CreateObject(shape.name, parent);
    root.SetTag("shrapnel");
    root.SetLayer(engine::Layers::kIgnoreRaycast);  // shots and lines of sight pass by
    static const auto metal = Paint("Scorched Metal", {0.13f, 0.12f, 0.11f, 1.0f});
    engine::ModelBuilder(root).Part("Piece", Mesh::Box(), metal, {0, 0, 0}, shape.size);
    root.AddComponent<engine::BoxCollider>().size = shape.size;
    auto& body = root.AddComponent<engine::RigidBody>();
    body.mass = 1.0f;
    body.drag = 0.1f;
    body.angularDrag = 0.3f;
    auto& trail = root.AddComponent<ParticleEmitter>();
    trail.material = framework::ParticlePresets::SparkMaterial();
    trail.rate = 30.0f;
    trail.duration = 0.9f;
    // At a rate of 30 and a life of at most 0.5, about 15 sparks are alive together, so the cap of
    // 20 leaves some room.
    trail.maxParticles = 20;
    trail.lifetime = {0.3f, 0.5f};
    trail.speed = {0.0f, 0.3f};
    trail.size = {0.12f, 0.2f};
    trail.sizeOverLife = ParticleCurve::Linear(1.0f, 0.0f);
    trail.colorA = {1.0f, 0.6f, 0.2f, 1.0f};
    trail.colorB = {1.0f, 0.4f, 0.1f, 1.0f};
    trail.colorOverLife =
        ParticleGradient::Linear({1.0f, 1.0f, 1.0f, 1.0f}, {0.6f, 0.2f, 0.05f, 0.0f});
    return root;
}

// A charred piece of a wreck that smoulders where it lands.
struct WreckShape {
    const char* name;
    glm::vec3 size;
    float mass;
};
// Paired by index with kWrecks, so the wheel is "Effects/Wreck 2". Wreck also compares the wheel's
// name, so a rename has to be made in both places.
constexpr std::array<WreckShape, 3> kWreckShapes = {{
    {"Wreck Panel", {1.4f, 0.15f, 1.0f}, 40.0f},
    {"Wreck Wheel", {0.9f, 0.35f, 0.9f}, 50.0f},
    {"Wreck Chunk", {0.9f, 0.7f, 0.8f}, 80.0f},
}};

SceneObject& Wreck(World& world, SceneObject* parent, const WreckShape& shape) {
    SceneObject& root = world.CreateObject(shape.name, parent);
    static const auto charred = Paint("Charred", {0.08f, 0.07f, 0.065f, 1.0f});
    engine::ModelBuilder m(root);
    // Going through std::string compares the text and not two pointers. A name that does not match
    // gets the box.
    if (std::string(shape.name) == "Wreck Wheel") {
        // The cylinder mesh is two units high at scale 1, so y takes half the height: 0.35 * 0.5 =
        // 0.175 gives a wheel 0.35 thick, like its collider. The barrel and lamp parts below count
        // their y scale the same way.
        m.Part("Tyre", Mesh::Cylinder(), charred, {0, 0, 0},
               {shape.size.x, shape.size.y * 0.5f, shape.size.z});
    } else {
        m.Part("Piece", Mesh::Box(), charred, {0, 0, 0}, shape.size);
    }
    root.AddComponent<engine::BoxCollider>().size = shape.size;
    auto& body = root.AddComponent<engine::RigidBody>();
    body.mass = shape.mass;
    body.angularDrag = 0.5f;
    ParticleEmitter& smoulder = framework::ParticlePresets::Smoke(root, 0.8f, 3.0f);
    smoulder.rate = 3.0f;
    smoulder.duration = 12.0f;
    smoulder.maxParticles = 12;
    smoulder.speed = {0.4f, 0.9f};
    smoulder.shape = ParticleEmitter::Shape::Cone;
    ParticleEmitter& fire = framework::ParticlePresets::Fire(root, 0.6f, 0.6f);
    fire.rate = 16.0f;
    fire.duration = 3.0f;
    fire.maxParticles = 14;
    fire.speed = {0.3f, 1.0f};
    fire.shape = ParticleEmitter::Shape::Cone;
    // Removal is scheduled while the piece is being built. The delay of 45 outlasts the smoke's 12
    // and the fire's 3, so the burnt-out piece lies there for a while before it goes.
    world.Destroy(&root, 45.0f);
    return root;
}

// Gives zero to three clips. Without an audio system the list is empty, and a clip that is not
// found is skipped, so the blast can still be built in a world with no sound. The lookup is
// repeated for each blast.
std::vector<engine::AudioClipPtr> ExplosionSounds(World& world) {
    std::vector<engine::AudioClipPtr> clips;
    if (auto* audio = world.System<engine::AudioSystem>()) {
        for (const char* name : {"explosion_1", "explosion_2", "explosion_3"}) {
            if (auto clip = audio->Clips().Find(name)) clips.push_back(std::move(clip));
        }
    }
    return clips;
}

SceneObject& Blast(World& world, SceneObject* parent) {
    SceneObject& root = EffectRoot(world, parent, "Blast");
    auto& source = root.AddComponent<engine::AudioSource>();
    // The source gets no clip here, so it must not start by itself; the clips go to
    // explosionForce.
    source.playOnAwake = false;
    source.spatialBlend = 1.0f;
    source.maxDistance = 80.0f;
    auto& blast = root.AddComponent<game::explosionForce>();
    blast.explodeSounds = ExplosionSounds(world);
    return root;
}

// Stands on the root's origin: the drum is centred at 0.45 with a half height of 0.45 and so runs
// from 0 to 0.9. Band and rims are slightly wider than the drum, 0.62 and 0.63 against 0.6, so
// they show on its surface.
void BarrelModel(SceneObject& root) {
    engine::ModelBuilder m(root);
    static const auto red = Paint("Barrel Red", {0.62f, 0.1f, 0.07f, 1.0f});
    static const auto band = Paint("Barrel Band", {0.85f, 0.68f, 0.1f, 1.0f});
    static const auto rim = Paint("Barrel Rim", {0.2f, 0.05f, 0.04f, 1.0f});
    m.Part("Drum", Mesh::Cylinder(), red, {0, 0.45f, 0}, {0.6f, 0.45f, 0.6f});
    m.Part("Hazard Band", Mesh::Cylinder(), band, {0, 0.5f, 0}, {0.62f, 0.07f, 0.62f});
    for (float y : {0.2f, 0.78f})
        m.Part("Rim", Mesh::Cylinder(), rim, {0, y, 0}, {0.63f, 0.025f, 0.63f});
    m.Part("Cap", Mesh::Cylinder(), rim, {0.15f, 0.91f, 0.1f}, {0.1f, 0.02f, 0.1f});
}

void CrateModel(SceneObject& root, const engine::MaterialPtr& wood, glm::vec3 size) {
    engine::ModelBuilder m(root);
    static const auto slat = Paint("Crate Slat", {0.3f, 0.22f, 0.14f, 1.0f});
    m.Part("Box", Mesh::Box(), wood, {0, size.y * 0.5f, 0}, size);
    for (int side = -1; side <= 1; side += 2) {
        // With the ammo crate's depth of 0.75 the slat is centred at 0.375 + 0.01 = 0.385. Being
        // 0.03 thick, it reaches from 0.37 to 0.4: sunk slightly into the box, with 0.025 standing
        // out.
        m.Part("Slat", Mesh::Box(), slat, {0, size.y * 0.5f, side * (size.z * 0.5f + 0.01f)},
               {size.x * 1.01f, size.y * 0.18f, 0.03f});
    }
}

// Sets what the explosive props have in common and returns the component, so a caller can still
// change single blast values, as TestBarrel does.
framework::ExplosiveProp& Explosive(SceneObject& root, float hitPoints, float radius, float damage,
                                    float scale) {
    auto& prop = root.AddComponent<framework::ExplosiveProp>();
    prop.hitPoints = hitPoints;
    prop.blast.radius = radius;
    prop.blast.damage = damage;
    prop.blast.force = 10.0f;
    prop.blast.shake = 0.7f;
    prop.blast.effectScale = scale;
    // All layers but ignore-raycast, which keeps effect objects and flying fragments out of the
    // blast.
    prop.blast.mask = ~engine::Layers::Bit(engine::Layers::kIgnoreRaycast);
    prop.blast.extraTemplate = EffectTemplates::kSmoke;
    return prop;
}

SceneObject& Barrel(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("Explosive Barrel", parent);
    BarrelModel(root);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = {0.62f, 0.92f, 0.62f};
    // Half the height of 0.92, because the barrel's origin is at its foot.
    box.center = {0, 0.46f, 0};
    framework::ImpactSurface::Mark(root, framework::ImpactSurface::Kind::Metal);
    Explosive(root, 20.0f, 6.0f, 170.0f, 0.9f);
    return root;
}

SceneObject& AmmoCrate(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("Ammo Crate", parent);
    static const auto olive = Paint("Ammo Crate", {0.3f, 0.33f, 0.2f, 1.0f});
    const glm::vec3 size{1.1f, 0.7f, 0.75f};
    CrateModel(root, olive, size);
    static const auto stencil = Paint("Stencil", {0.85f, 0.7f, 0.15f, 1.0f});
    // The crate's front face is at z 0.375, so the stencil, from 0.385 to 0.395, sits just in
    // front of it.
    engine::ModelBuilder(root).Part("Stencil", Mesh::Box(), stencil, {0, 0.45f, 0.39f},
                                    {0.5f, 0.12f, 0.01f});
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.center = {0, size.y * 0.5f, 0};
    framework::ImpactSurface::Mark(root, framework::ImpactSurface::Kind::Wood);
    Explosive(root, 40.0f, 7.0f, 200.0f, 1.1f);
    return root;
}

SceneObject& TestCrate(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("Test Crate", parent);
    root.SetTag("box");
    static const auto wood = Paint("Test Crate", {0.55f, 0.4f, 0.24f, 1.0f});
    const glm::vec3 size(0.8f);
    // Centred on the origin, unlike the ammo crate, so a crate placed on the ground needs its root
    // 0.4 above it.
    engine::ModelBuilder(root).Part("Box", Mesh::Box(), wood, {0, 0, 0}, size);
    root.AddComponent<engine::BoxCollider>().size = size;
    framework::ImpactSurface::Mark(root, framework::ImpactSurface::Kind::Wood);
    root.AddComponent<engine::RigidBody>().mass = 20.0f;
    auto& breakable = root.AddComponent<framework::BreakableProp>();
    breakable.hitPoints = 30.0f;
    breakable.brokenTemplate = EffectTemplates::kFragments[0];
    return root;
}

SceneObject& TestBarrel(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("Test Barrel", parent);
    root.SetTag("box");
    SceneObject& model = world.CreateObject("Model", &root);
    // BarrelModel starts at the foot. Lowering it by half of 0.92 brings the barrel's middle to
    // the root, where the collider sits since no centre is set for it.
    model.transform.SetLocalPosition({0, -0.46f, 0});
    BarrelModel(model);
    root.AddComponent<engine::BoxCollider>().size = {0.62f, 0.92f, 0.62f};
    framework::ImpactSurface::Mark(root, framework::ImpactSurface::Kind::Metal);
    root.AddComponent<engine::RigidBody>().mass = 30.0f;
    // The range's blast object does the harm: everything near, cover or not.
    framework::ExplosiveProp& prop = Explosive(root, 20.0f, 5.0f, 0.0f, 0.8f);
    // Replaces the smoke that Explosive has set, so this must come after that call.
    prop.blast.extraTemplate = EffectTemplates::kBlast;
    return root;
}

SceneObject& FallingLamp(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("Falling Lamp", parent);
    static const auto pole = Paint("Lamp Pole", {0.25f, 0.26f, 0.27f, 1.0f});
    // The lambda runs once, at the first build, so the material is already unlit when the first
    // lamp uses it.
    static const auto glow = [] {
        auto m = Paint("Lamp Glow", {1.0f, 0.95f, 0.7f, 1.0f});
        m->SetLit(false);
        return m;
    }();
    engine::ModelBuilder m(root);
    m.Part("Pole", Mesh::Cylinder(), pole, {0, 1.6f, 0}, {0.14f, 1.6f, 0.14f});
    m.Part("Head", Mesh::Box(), glow, {0, 3.2f, 0.2f}, {0.3f, 0.15f, 0.5f});
    auto& light = world.CreateObject("Lamp Light", &root)
                      .AddComponent<engine::Light>(engine::Light::Type::Point);
    // AddComponent returned the light and not its object, so the child is moved through the
    // light's transform. As a child of the root, it goes along when the lamp falls.
    light.GetTransform().SetLocalPosition({0, 3.0f, 0.2f});
    light.SetIntensity(1.2f);
    light.SetRange(7.0f);
    auto& box = root.AddComponent<engine::BoxCollider>();
    // Centred at 1.65, this reaches from the ground to 3.3, just above the top of the head at 3.2
    // + 0.075 = 3.275.
    box.size = {0.3f, 3.3f, 0.3f};
    box.center = {0, 1.65f, 0};
    framework::ImpactSurface::Mark(root, framework::ImpactSurface::Kind::Metal);
    root.AddComponent<engine::RigidBody>().mass = 25.0f;
    root.AddComponent<framework::FallingProp>().hitPoints = 40.0f;
    return root;
}

SceneObject& LandMine(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("Land Mine", parent);
    static const auto green = Paint("Mine", {0.2f, 0.24f, 0.16f, 1.0f});
    engine::ModelBuilder(root).Part("Casing", Mesh::Cylinder(), green, {0, 0.04f, 0},
                                    {0.35f, 0.04f, 0.35f});
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    // Well beyond the casing, which is 0.35 across, so stepping close to the mine is enough to
    // touch the trigger.
    trigger.radius = 0.6f;
    auto& mine = root.AddComponent<framework::LandMine>();
    // Who sets off the mine and what the blast reaches are separate: this mask holds two layers,
    // blast.mask below all but one.
    mine.triggerMask = engine::Layers::Bit(kPlayerLayer) | engine::Layers::Bit(kNpcLayer);
    mine.blast.radius = 5.0f;
    mine.blast.damage = 180.0f;
    mine.blast.mask = ~engine::Layers::Bit(engine::Layers::kIgnoreRaycast);
    return root;
}

}  // namespace

void EffectTemplates::Register(World& world) {
    // Takes a plain function pointer, which a lambda with a capture cannot convert to. Fragments
    // and wrecks need their shape index captured, so the loops below register with the world
    // directly.
    auto add = [&world](const char* path, SceneObject& (*build)(World&, SceneObject*)) {
        world.templates.Register(path, build);
    };
    add(kTargetExplosion, &TargetExplosion);
    add(kBurningDebris, &BurningDebris);
    add(kExplosionLight, &ExplosionLight);
    add(kSmoke, &Smoke);
    add(kBlast, &Blast);
    add(kBarrel, &Barrel);
    add(kAmmoCrate, &AmmoCrate);
    add(kTestCrate, &TestCrate);
    add(kTestBarrel, &TestBarrel);
    add(kFallingLamp, &FallingLamp);
    add(kLandMine, &LandMine);
    for (std::size_t i = 0; i < kFragments.size(); ++i) {
        // The index is captured by value because the function is called after the loop variable is
        // gone. The shape itself is in a constexpr table that lasts as long as the program.
        world.templates.Register(kFragments[i], [i](World& w, SceneObject* p) -> SceneObject& {
            return Fragment(w, p, kFragmentShapes[i]);
        });
    }
    for (std::size_t i = 0; i < kWrecks.size(); ++i) {
        world.templates.Register(kWrecks[i], [i](World& w, SceneObject* p) -> SceneObject& {
            return Wreck(w, p, kWreckShapes[i]);
        });
    }
}

}  // namespace content
