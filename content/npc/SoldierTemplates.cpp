/*
 * Builds the soldiers of both sides from simple shapes, with hit zones on the body parts and the
 * fighting components on the root. Build makes the figure first, then the rifle, whose muzzle
 * point is handed to the gun and its flash, and after those the agent that ties model, voice and
 * difficulty together. One flag picks the side, which decides name, tag, materials, faction,
 * following and minimap dot. Register binds five paths to a difficulty and a side, while
 * SandboxSquad calls Build directly.
 */
#include "content/npc/SoldierTemplates.h"

#include <memory>

#include "content/looks/SurfaceLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "framework/damage/ImpactSurface.h"
#include "framework/npc/HitZone.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/services/MinimapMarker.h"
#include "framework/weapons/MuzzleFlash.h"

namespace content {

namespace {

using content::Surface;
using engine::MaterialPtr;
using engine::Mesh;
using engine::SceneObject;
using framework::HitZone;

// Filled by position in PaletteFor, so the order of the members is the order of the materials
// there.
struct Palette {
    MaterialPtr uniform, vest, skin, helmet, boots, gun;
};

// A made surface in the part's own space, so it moves with the limb it covers.
MaterialPtr Dress(Surface surface, const char* name, glm::vec4 tint, float repeatsPerMetre) {
    return SurfaceLibrary::Make(surface, name, tint, repeatsPerMetre,
                                engine::Material::Mapping::Object);
}

// Shared by every soldier of a side: materials are assets. The enemy wears woodland
// camouflage and olive kit; allies a cold blue-grey pattern and navy kit, so a side reads
// at a glance, even at range.
const Palette& PaletteFor(bool friendly) {
    // Both palettes are made on the first call, whichever side asks. Soldiers of one side hold the
    // same materials, so tinting one at run time would tint them all.
    static const Palette enemy{
        Dress(Surface::Camouflage, "Soldier Uniform", {1.0f, 1.0f, 0.95f, 1}, 2.5f),
        Dress(Surface::Cloth, "Soldier Vest", {0.30f, 0.32f, 0.22f, 1}, 6.0f),
        Dress(Surface::Skin, "Soldier Skin", {0.86f, 0.66f, 0.52f, 1}, 4.0f),
        Dress(Surface::Metal, "Soldier Helmet", {0.34f, 0.38f, 0.25f, 1}, 4.0f),
        Dress(Surface::Cloth, "Soldier Boots", {0.14f, 0.12f, 0.10f, 1}, 6.0f),
        Dress(Surface::Steel, "Soldier Rifle", {0.16f, 0.16f, 0.17f, 1}, 6.0f)};
    static const Palette ally{
        Dress(Surface::Camouflage, "Ally Uniform", {0.62f, 0.76f, 1.0f, 1}, 2.5f),
        Dress(Surface::Cloth, "Ally Vest", {0.20f, 0.26f, 0.38f, 1}, 6.0f),
        Dress(Surface::Skin, "Ally Skin", {0.70f, 0.53f, 0.40f, 1}, 4.0f),
        Dress(Surface::Metal, "Ally Helmet", {0.22f, 0.27f, 0.36f, 1}, 4.0f),
        Dress(Surface::Cloth, "Ally Boots", {0.10f, 0.10f, 0.10f, 1}, 6.0f),
        Dress(Surface::Steel, "Ally Rifle", {0.16f, 0.16f, 0.17f, 1}, 6.0f)};
    return friendly ? ally : enemy;
}

// A collider on a model part that takes hits for the soldier.
void Zone(SceneObject& part, HitZone::Part kind) {
    // Needs a collider on the same part, which the caller adds: BoxZone for the boxes, Build
    // itself for the round head.
    auto& zone = part.AddComponent<HitZone>();
    zone.part = kind;
    zone.multiplier = HitZone::DefaultMultiplier(kind);
}

void BoxZone(SceneObject& part, HitZone::Part kind) {
    part.AddComponent<engine::BoxCollider>();  // unit box, scaled with the part
    Zone(part, kind);
}

// A limb that swings from a pivot (hip or shoulder) at `pivot`, hanging `length` down.
SceneObject& Limb(engine::ModelBuilder& b, SceneObject& model, const char* pivotName,
                  const char* name, glm::vec3 pivot, glm::vec3 size, const MaterialPtr& m,
                  glm::vec3 pivotEuler = glm::vec3(0.0f)) {
    // The turn goes on an unscaled joint and the size on the box below it, so boots and hands
    // attached to the joint are not stretched. The result is the box, not the joint, which is why
    // Build looks the joints up by name afterwards.
    SceneObject& joint = model.GetWorld().CreateObject(pivotName, &model);
    joint.transform.SetLocalPosition(pivot);
    joint.transform.SetLocalEulerAngles(pivotEuler);
    SceneObject& limb = b.Part(name, Mesh::Box(), m, glm::vec3(0.0f, -size.y * 0.5f, 0.0f), size,
                               glm::vec3(0.0f), &joint);
    BoxZone(limb, HitZone::Part::Limb);
    return limb;
}

SceneObject& BuildRifle(engine::ModelBuilder& b, SceneObject& model, const MaterialPtr& m,
                        SceneObject*& muzzle) {
    SceneObject& gun = model.GetWorld().CreateObject("Gun", &model);
    gun.transform.SetLocalPosition(glm::vec3(0.12f, 1.18f, 0.34f));
    b.Part("Receiver", Mesh::Box(), m, glm::vec3(0.0f), glm::vec3(0.07f, 0.10f, 0.42f), {}, &gun);
    b.Part("Barrel", Mesh::Cylinder(), m, glm::vec3(0.0f, 0.015f, 0.34f),
           glm::vec3(0.03f, 0.14f, 0.03f), glm::vec3(90.0f, 0.0f, 0.0f), &gun);
    b.Part("Magazine", Mesh::Box(), m, glm::vec3(0.0f, -0.11f, 0.06f),
           glm::vec3(0.05f, 0.16f, 0.07f), glm::vec3(-12.0f, 0.0f, 0.0f), &gun);
    b.Part("Stock", Mesh::Box(), m, glm::vec3(0.0f, -0.03f, -0.29f), glm::vec3(0.06f, 0.12f, 0.2f),
           {}, &gun);
    SceneObject& tip = model.GetWorld().CreateObject("Muzzle", &gun);
    // The barrel is 0.28 long (a cylinder is 2 long, scaled by 0.14) and centred at 0.34, so it
    // ends at 0.48; the muzzle sits 0.02 past that. In the model's space this is z 0.34 + 0.5 =
    // 0.84.
    tip.transform.SetLocalPosition(glm::vec3(0.0f, 0.015f, 0.5f));
    // Handed back through the reference because the gun component needs the tip itself, not the
    // rifle.
    muzzle = &tip;
    return gun;
}

}  // namespace

SceneObject& SoldierTemplates::Build(engine::World& world, SceneObject* parent,
                                     const framework::SoldierDifficulty& difficulty,
                                     bool friendly) {
    const Palette& p = PaletteFor(friendly);
    SceneObject& root = world.CreateObject(friendly ? "Friendly Soldier" : "Soldier", parent);
    // Friendly soldiers do not get this tag, so a count by it does not include them.
    if (!friendly) root.SetTag("Flesh");
    root.SetLayer(kNpcLayer);

    // The figure, facing +Z, feet at the origin.
    SceneObject& model = world.CreateObject("Model", &root);
    engine::ModelBuilder b(model);
    SceneObject& torso =
        b.Part("Torso", Mesh::Box(), p.vest, {0.0f, 1.17f, 0.0f}, {0.46f, 0.56f, 0.28f});
    BoxZone(torso, HitZone::Part::Torso);
    SceneObject& pelvis =
        b.Part("Pelvis", Mesh::Box(), p.uniform, {0.0f, 0.84f, 0.0f}, {0.40f, 0.2f, 0.26f});
    BoxZone(pelvis, HitZone::Part::Torso);
    b.Part("Neck", Mesh::Cylinder(), p.skin, {0.0f, 1.49f, 0.0f}, {0.1f, 0.05f, 0.1f});
    SceneObject& head =
        b.Part("Head", Mesh::Sphere(), p.skin, {0.0f, 1.61f, 0.0f}, {0.24f, 0.26f, 0.25f});
    head.AddComponent<engine::SphereCollider>().radius = 0.55f;  // of the unit sphere: ~0.14 m
    Zone(head, HitZone::Part::Head);
    b.Part("Helmet", Mesh::Sphere(), p.helmet, {0.0f, 1.68f, -0.01f}, {0.29f, 0.17f, 0.31f});
    b.Part("Visor", Mesh::Box(), p.helmet, {0.0f, 1.64f, 0.13f}, {0.26f, 0.03f, 0.05f});
    Limb(b, model, "HipL", "LegL", {-0.11f, 0.8f, 0.0f}, {0.17f, 0.76f, 0.19f}, p.uniform);
    Limb(b, model, "HipR", "LegR", {0.11f, 0.8f, 0.0f}, {0.17f, 0.76f, 0.19f}, p.uniform);
    // The letter at index 3 of the joint's name tells left from right. The joints come from the
    // two Limb calls above, so those must run first and keep these names. The boot is 0.1 high and
    // centred 0.75 below the hip at 0.8, so its sole rests at 0.
    for (const char* hip : {"HipL", "HipR"}) {
        b.Part(hip[3] == 'L' ? "BootL" : "BootR", Mesh::Box(), p.boots, {0.0f, -0.75f, 0.04f},
               {0.17f, 0.1f, 0.27f}, {}, model.FindChild(hip));
    }
    // Arms raised to hold the rifle at the shoulder.
    Limb(b, model, "ShoulderL", "ArmL", {-0.29f, 1.4f, 0.0f}, {0.13f, 0.52f, 0.14f}, p.uniform,
         {-70.0f, 25.0f, 0.0f});
    Limb(b, model, "ShoulderR", "ArmR", {0.29f, 1.4f, 0.0f}, {0.13f, 0.52f, 0.14f}, p.uniform,
         {-60.0f, -10.0f, 0.0f});
    // Index 8 is the last letter of the shoulder names. Since the hand hangs from the joint, it
    // follows the arm's raised angle; its centre lies 0.03 beyond the end of the 0.52 arm.
    for (const char* shoulder : {"ShoulderL", "ShoulderR"}) {
        b.Part(shoulder[8] == 'L' ? "HandL" : "HandR", Mesh::Sphere(), p.skin, {0.0f, -0.55f, 0.0f},
               {0.09f, 0.1f, 0.09f}, {}, model.FindChild(shoulder));
    }
    // Kit over the vest: a belt and a row of pouches.
    b.Part("Belt", Mesh::Box(), p.boots, {0.0f, 0.93f, 0.0f}, {0.42f, 0.05f, 0.28f});
    b.Part("Pouches", Mesh::Box(), p.vest, {0.0f, 1.02f, 0.16f}, {0.34f, 0.12f, 0.06f});
    // BuildRifle sets this before anything reads it; the gun and its flash use it further down.
    // The rifle has to exist before the layer is set on the whole model, since the recursive call
    // can reach only the objects already there.
    SceneObject* muzzle = nullptr;
    BuildRifle(b, model, p.gun, muzzle);
    // Everything of the figure is on the default layer: the player's rounds and blasts
    // find the zones there; only the root is on the NPC layer.
    model.SetLayerRecursively(engine::Layers::kDefault);
    // On the model, so the fallen body still bleeds when hit.
    framework::ImpactSurface::Mark(model, framework::ImpactSurface::Kind::Flesh);

    // The walking and fighting.
    auto& nav = root.AddComponent<engine::NavAgent>();
    nav.radius = 0.35f;
    nav.height = 1.8f;
    nav.acceleration = 20.0f;
    nav.angularSpeed = 360.0f;
    auto& body = root.AddComponent<engine::RigidBody>();
    // Kinematic and without gravity: the navigation agent moves the soldier, and physics neither
    // pushes it nor lets it fall.
    body.isKinematic = true;
    body.useGravity = false;
    body.mass = 75.0f;
    auto& voice = root.AddComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1.0f;
    voice.maxDistance = 40.0f;
    voice.dopplerLevel = 0.0f;

    auto& gun = root.AddComponent<framework::NpcGun>();
    gun.muzzle = muzzle;
    gun.flash = &framework::MuzzleFlash::Create(*muzzle, glm::vec3(0.0f, 0.0f, 0.05f));
    gun.bullet.damage = 6.0f;
    gun.owner = &root;

    auto& soldier = root.AddComponent<framework::TacticalAgent>();
    soldier.difficulty = difficulty;
    soldier.eyeHeight = 1.6f;
    soldier.model = &model;
    soldier.voice = &voice;
    if (friendly) {
        // Faction 1 is the hostages' number as well. The minimap dot below is chosen from the same
        // flag, not from this number, so a change of sides has to touch both.
        soldier.factionNum = 1;
        soldier.followPlayer = true;
    } else {
        soldier.factionNum = 2;
    }

    // MinimapMarker is the minimap package's; the dot shows the soldier's side.
    auto& marker = root.AddComponent<framework::MinimapMarker>();
    marker.kind =
        friendly ? framework::MinimapMarker::Kind::Friend : framework::MinimapMarker::Kind::Enemy;
    return root;
}

void SoldierTemplates::Register(engine::World& world) {
    struct Variant {
        const char* path;
        framework::SoldierDifficulty difficulty;
        bool friendly;
    };
    const Variant variants[] = {
        {kSoldier, framework::SoldierDifficulty::Regular(), false},
        {kRecruit, framework::SoldierDifficulty::Recruit(), false},
        {kVeteran, framework::SoldierDifficulty::Veteran(), false},
        {kElite, framework::SoldierDifficulty::Elite(), false},
        {kFriendly, framework::SoldierDifficulty::Veteran(), true},
    };
    for (const Variant& v : variants) {
        // The variant is captured by copy because the table is a local that is gone when Register
        // returns, while the function runs later, at each instantiation. The path pointers refer
        // to constants and stay valid.
        world.templates.Register(v.path,
                                 [v](engine::World& w, SceneObject* parent) -> SceneObject& {
                                     return Build(w, parent, v.difficulty, v.friendly);
                                 });
    }
}

}  // namespace content
