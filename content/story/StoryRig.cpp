/*
 * Builds the story's first-person player: a body, a head with the camera, and under the camera a
 * knife, a carbine and a grenade-throwing hand. Build works from the outside in, since each part
 * needs pointers to those made before it; the thrower comes before the weapons because both keep a
 * pointer to it. The hand and weapon movements are clips made in code, played by an Animation on
 * or above the part they move. The selector then receives the weapons in order, with the knife in
 * hand.
 */
#include "content/story/StoryRig.h"

#include <memory>
#include <string>
#include <vector>

#include "content/guns/GunTable.h"
#include "content/player/GunModels.h"
#include "content/player/PlayerRig.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "engine/ui/Canvas.h"
#include "framework/lightweight/GrenadeThrower.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/lightweight/HitscanGun.h"
#include "framework/lightweight/MeleeRay.h"
#include "framework/lightweight/PlayerMovement.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerInput.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/CameraShake.h"
#include "framework/touch/TouchButton.h"
#include "framework/touch/TouchInput.h"
#include "framework/weapons/MuzzleFlash.h"
#include "game/player/PlayerControls.h"
#include "game/player/knife.h"
#include "game/player/meleeWeapon.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::Mesh;
using engine::SceneObject;
using engine::World;
using Property = AnimationClip::Property;
using Smooth = engine::AnimationCurve::Interpolation;

// Despite its name this is the ignore-raycast layer. The head and the objects made through Child
// go on it, to keep what hangs in front of the camera out of raycasts that respect the layer.
constexpr int kUiLayer = engine::Layers::kIgnoreRaycast;
// Must be a number the gun table holds, as Carbine reads that entry without a check.
constexpr int kCarbine = 3;  // gun number of the story's rifle in the gun table

// A pose of an animated part: local position and Euler degrees.
struct Pose {
    glm::vec3 position;
    glm::vec3 angles;
};

// A clip that moves the part at `path` through `keys` (time, pose), easing between them.
std::shared_ptr<AnimationClip> Motion(const char* name, const char* path,
                                      std::initializer_list<std::pair<float, Pose>> keys) {
    // Each key feeds the position and the angle track at the same time, so a pose is reached
    // whole. The path starts at the object holding the Animation: "Blade" is the knife's child, an
    // empty path is the animated object itself.
    auto clip = std::make_shared<AnimationClip>(name);
    // One curve at a time: adding a track may move the clip's others.
    for (const auto& [time, pose] : keys)
        clip->Curve(path, Property::LocalPosition).Key(time, pose.position, Smooth::Smooth);
    for (const auto& [time, pose] : keys)
        clip->Curve(path, Property::LocalEulerAngles).Key(time, pose.angles, Smooth::Smooth);
    return clip;
}

SceneObject& Child(World& world, SceneObject& parent, std::string name, glm::vec3 at = {}) {
    SceneObject& o = world.CreateObject(std::move(name), &parent);
    o.SetLayer(kUiLayer);
    o.transform.SetLocalPosition(at);
    return o;
}

engine::AudioSource& Source(SceneObject& o) {
    auto& source = o.AddComponent<engine::AudioSource>();
    // Without this the source could sound as soon as its object becomes active.
    source.playOnAwake = false;
    return source;
}

engine::AudioClipPtr Clip(World& world, const char* name) {
    auto* audio = world.System<engine::AudioSystem>();
    // A world without an audio system gives a null clip, so the rig can still be built there, only
    // without sounds.
    return audio ? audio->Clips().Find(name) : nullptr;
}

// --- the knife ---

// Grip A holds the blade forward; grip B turns it on its side for a slash.
const Pose kGripA{{0.0f, 0.0f, 0.0f}, {-12.0f, -6.0f, 0.0f}};
const Pose kGripB{{0.02f, 0.02f, 0.0f}, {0.0f, 20.0f, 80.0f}};
// Out of view below the grip. Hiding ends here and drawing starts here, so the two clips join up.
const Pose kKnifeDown{{0.0f, -0.32f, -0.12f}, {55.0f, 0.0f, 0.0f}};

void KnifeModel(SceneObject& blade) {
    engine::ModelBuilder b(blade);
    auto grip = std::make_shared<engine::Material>("Knife Grip", glm::vec4{0.1f, 0.09f, 0.08f, 1});
    auto steel =
        std::make_shared<engine::Material>("Knife Steel", glm::vec4{0.7f, 0.72f, 0.75f, 1});
    // Parts follow one another along +z and overlap slightly so no gap shows: the handle ends at
    // 0.055 and the guard starts at 0.052, the guard ends at 0.068 and the blade starts at 0.065.
    // Lengthen one and the parts after it must shift.
    b.Part("Handle", Mesh::Box(), grip, {0.0f, 0.0f, 0.0f}, {0.03f, 0.034f, 0.11f});
    b.Part("Guard", Mesh::Box(), steel, {0.0f, 0.0f, 0.06f}, {0.07f, 0.014f, 0.016f});
    b.Part("Blade", Mesh::Box(), steel, {0.0f, 0.004f, 0.15f}, {0.01f, 0.03f, 0.17f});
    b.Part("Tip", Mesh::Box(), steel, {0.0f, 0.008f, 0.245f}, {0.009f, 0.02f, 0.03f},
           {-20.0f, 0.0f, 0.0f});
}

game::knife& Knife(World& world, SceneObject& holder, SceneObject& player, SceneObject& camera,
                   engine::Camera& weaponCamera, SceneObject& thrower) {
    SceneObject& o = Child(world, holder, "Knife", {0.2f, -0.24f, 0.52f});
    // The clips move only this child, while the resting, retracted and running positions below
    // belong to the knife object above it. The two motions add up instead of overwriting each
    // other.
    SceneObject& blade = Child(world, o, "Blade");
    KnifeModel(blade);
    auto& animation = o.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    auto& k = o.AddComponent<game::knife>();
    // Read back from the transform, so the resting place is set once, where the object is created.
    // The retracted and running positions are absolute in the same space and do not follow if it
    // changes.
    k.normalposition = o.transform.LocalPosition();
    k.retractPos = {0.26f, -0.55f, 0.3f};
    k.runposition = {0.14f, -0.26f, 0.36f};
    k.runYrotation = -30.0f;
    k.player = &player;
    // Two sources on one object, so a swing and the other knife sounds do not cut each other off.
    k.myAudioSource = &Source(o);
    k.fireAudioSource = &Source(o);
    k.fireSounds = {Clip(world, "knife_swing_1"), Clip(world, "knife_swing_2")};
    k.readySound = Clip(world, "ui_click");
    // Each attack starts and ends exactly in grip A, so it can follow another clip of that grip
    // without a jump. StabA1 draws back to z -0.08 at 0.12 s, thrusts to 0.34 at 0.24 s and is
    // home at 0.5 s.
    k.fireAnimsA = {
        Motion("StabA1", "Blade",
               {{0.0f, kGripA},
                {0.12f, {{0.0f, 0.02f, -0.08f}, {-10.0f, 0.0f, 0.0f}}},
                {0.24f, {{0.0f, 0.03f, 0.34f}, {8.0f, 0.0f, 0.0f}}},
                {0.5f, kGripA}}),
        Motion("StabA2", "Blade",
               {{0.0f, kGripA},
                {0.12f, {{0.12f, 0.05f, 0.0f}, {0.0f, -40.0f, 30.0f}}},
                {0.28f, {{-0.18f, 0.0f, 0.2f}, {10.0f, 45.0f, -20.0f}}},
                {0.55f, kGripA}}),
    };
    // The same rule for grip B: first and last key are kGripB, and the roll stays at 80 degrees
    // throughout.
    k.fireAnimsB = {
        Motion("StabB1", "Blade",
               {{0.0f, kGripB},
                {0.14f, {{0.16f, 0.06f, 0.02f}, {0.0f, -30.0f, 80.0f}}},
                {0.28f, {{-0.2f, 0.0f, 0.22f}, {0.0f, 50.0f, 80.0f}}},
                {0.5f, kGripB}}),
        Motion("StabB2", "Blade",
               {{0.0f, kGripB},
                {0.12f, {{0.0f, 0.12f, -0.04f}, {-30.0f, 20.0f, 80.0f}}},
                {0.26f, {{0.0f, -0.04f, 0.3f}, {35.0f, 20.0f, 80.0f}}},
                {0.5f, kGripB}}),
    };
    k.hideA = Motion("HideA", "Blade", {{0.0f, kGripA}, {0.3f, kKnifeDown}});
    k.hideB = Motion("HideB", "Blade", {{0.0f, kGripB}, {0.3f, kKnifeDown}});
    // The knife is drawn into grip A; no clip here raises it straight into grip B.
    k.readytoA = Motion(
        "ReadyA", "Blade",
        {{0.0f, kKnifeDown}, {0.3f, {{0.0f, 0.02f, 0.0f}, {-8.0f, 0.0f, 0.0f}}}, {0.45f, kGripA}});
    // Both switches pass through the same raised pose at 0.2 s, rolled 45 degrees, roughly midway
    // between the grips' 0 and 80.
    k.switchB = Motion(
        "SwitchB", "Blade",
        {{0.0f, kGripA}, {0.2f, {{0.0f, 0.06f, 0.0f}, {-20.0f, 10.0f, 45.0f}}}, {0.4f, kGripB}});
    k.switchA = Motion(
        "SwitchA", "Blade",
        {{0.0f, kGripB}, {0.2f, {{0.0f, 0.06f, 0.0f}, {-20.0f, 10.0f, 45.0f}}}, {0.4f, kGripA}});
    // The knife's fields and the Animation share these clips. One added to either attack list is
    // picked up here; a new single clip must be named in the loop below.
    for (const auto* list : {&k.fireAnimsA, &k.fireAnimsB})
        for (const auto& clip : *list) animation.AddClip(clip);
    for (const auto& clip : {k.hideA, k.hideB, k.readytoA, k.switchA, k.switchB})
        animation.AddClip(clip);

    // Hangs from the camera, not the blade, so the strike follows the view and the blade's swing
    // does not move it. Damage and reach stay at MeleeRay's defaults.
    SceneObject& ray = Child(world, camera, "Knife Ray");
    ray.AddComponent<framework::MeleeRay>().attacker = &player;
    k.rayfirer = &ray;
    k.grenadethrower = &thrower;
    k.weaponcamera = &weaponCamera;
    return k;
}

// --- the carbine and its strike ---

SceneObject& Carbine(World& world, SceneObject& holder, SceneObject& player, SceneObject& camera,
                     SceneObject& thrower) {
    const GunSpec& spec = *GunTable::ByNumber(kCarbine);
    SceneObject& o = Child(world, holder, "Carbine");
    Source(o);
    auto& gun = o.AddComponent<framework::HitscanGun>();
    gun.damage = spec.damage;
    gun.range = spec.range;
    gun.fireRate = spec.fireRate;
    gun.automatic = spec.automatic;
    // Starts with a full magazine and two more in reserve: a magazine of 30 would give 30 loaded
    // and 60 spare.
    gun.bulletsPerClip = gun.bulletsLeft = spec.magazine;
    gun.ammo = spec.magazine * 2;
    gun.reloadTime = spec.reloadTime;
    gun.spread = spec.spread;
    // Aiming cuts the spread to 15 percent: 2.0 from the hip becomes 0.3.
    gun.zoomSpread = spec.spread * 0.15f;
    gun.zoomFov = spec.zoomFieldOfView;
    gun.shotClip = std::string(spec.shotClip);
    gun.grenadeThrower = &thrower;

    // The strike swings a pivot at the hip; the gun model rides it (and drops and kicks on
    // its own, so the two never fight over one transform).
    const glm::vec3 hip{0.17f, -0.19f, 0.45f};
    SceneObject& pivot = Child(world, o, "Carbine Pivot", hip);
    auto& animation = pivot.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    auto& strike = pivot.AddComponent<game::meleeWeapon>();
    strike.attackSound = Clip(world, "knife_swing_2");
    strike.myAudioSource = &Source(pivot);
    // These clips have an empty path, so they write the pivot's own local position; that is why
    // each key adds to hip. At 0.22 s the jab is at (0.07, -0.13, 0.75). Keys without hip would
    // throw the gun to the camera's origin.
    strike.attackAnims = {
        Motion("StrikeJab", "",
               {{0.0f, {hip, {0, 0, 0}}},
                {0.12f, {hip + glm::vec3(-0.05f, 0.03f, -0.1f), {-5.0f, 20.0f, 0.0f}}},
                {0.22f, {hip + glm::vec3(-0.1f, 0.06f, 0.3f), {-10.0f, -25.0f, -10.0f}}},
                {0.45f, {hip, {0, 0, 0}}}}),
        Motion("StrikeSwing", "",
               {{0.0f, {hip, {0, 0, 0}}},
                {0.14f, {hip + glm::vec3(0.08f, 0.08f, -0.05f), {0.0f, 50.0f, 25.0f}}},
                {0.26f, {hip + glm::vec3(-0.16f, 0.02f, 0.22f), {5.0f, -45.0f, -15.0f}}},
                {0.5f, {hip, {0, 0, 0}}}}),
    };
    for (const auto& clip : strike.attackAnims) animation.AddClip(clip);
    SceneObject& ray = Child(world, camera, "Carbine Strike Ray");
    auto& blow = ray.AddComponent<framework::MeleeRay>();
    blow.damage = 60.0f;
    blow.range = 2.2f;
    blow.radius = 0.15f;
    blow.attacker = &player;
    strike.rayfirer = &ray;
    gun.meleeObject = &pivot;

    GunModels::Built built = GunModels::Gun(pivot, spec);
    // The model is not made through Child, so its root gets the layer here.
    built.root->SetLayer(kUiLayer);
    gun.model = built.root;
    // Attached to the model at its muzzle, so the flash follows the strike and the kick.
    gun.muzzleFlash = &framework::MuzzleFlash::Create(*built.root, built.muzzle);
    return o;
}

// --- the grenade thrower: a hand that comes up, swings and drops ---

SceneObject& Thrower(World& world, SceneObject& camera) {
    // A child of the camera, not of the weapon holder, so switching the holder off leaves the
    // throwing hand alone.
    SceneObject& o = Child(world, camera, "Grenade Thrower");
    SceneObject& arm = Child(world, o, "Arm");
    engine::ModelBuilder b(arm);
    auto sleeve = std::make_shared<engine::Material>("Sleeve", glm::vec4{0.24f, 0.27f, 0.2f, 1});
    auto skin = std::make_shared<engine::Material>("Hand", glm::vec4{0.55f, 0.42f, 0.33f, 1});
    b.Part("Forearm", Mesh::Box(), sleeve, {0.0f, -0.12f, -0.08f}, {0.07f, 0.07f, 0.26f},
           {-30.0f, 0.0f, 0.0f});
    b.Part("Fist", Mesh::Box(), skin, {0.0f, -0.02f, 0.04f}, {0.08f, 0.08f, 0.08f});
    GunModels::Built grenade = GunModels::GrenadeInHand(arm);
    grenade.root->SetTag("Untagged");  // not the gun the mission's end takes away
    grenade.root->transform.SetLocalPosition({0.0f, 0.05f, 0.05f});
    // Below the view, like the last key at y -0.7, so the hand enters and leaves from under the
    // screen's edge.
    const Pose low{{0.25f, -0.6f, 0.3f}, {40.0f, 0.0f, 0.0f}};
    auto clip = Motion(framework::GrenadeThrower::kThrowClip, "Arm",
                       {{0.0f, low},
                        {0.18f, {{0.3f, -0.08f, 0.05f}, {-60.0f, 0.0f, 0.0f}}},
                        {0.32f, {{0.15f, -0.05f, 0.55f}, {40.0f, 0.0f, 0.0f}}},
                        {0.8f, {{0.22f, -0.7f, 0.4f}, {60.0f, 0.0f, 0.0f}}}});
    // The grenade is gone from the hand once it has left it.
    auto& shown = clip->Curve("Arm/Grenade Model", Property::LocalScale);
    // Step keys hold their value, so the grenade stays full size until 0.3 s and then vanishes at
    // once instead of shrinking. This first key also brings it back for the next throw.
    shown.Key(0.0f, glm::vec3(1.0f), engine::AnimationCurve::Interpolation::Step);
    shown.Key(0.3f, glm::vec3(0.0f), engine::AnimationCurve::Interpolation::Step);
    shown.Key(0.8f, glm::vec3(0.0f), engine::AnimationCurve::Interpolation::Step);
    auto& animation = o.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    animation.AddClip(clip);
    auto& throwing = o.AddComponent<framework::GrenadeThrower>();
    // Must equal the time of the scale key that hides the grenade in the hand, or it would be seen
    // twice or not at all for a moment.
    throwing.releaseTime = 0.3f;
    // Comes last, once the object is fully set up; the hand stays off until a throw.
    o.SetActive(false);
    return o;
}

// The main rig's touch layout, set for the lightweight set's names.
void TouchControls(World& world, SceneObject& head) {
    SceneObject& controls = framework::TouchInput::Build(world, &head);
    for (auto* button : controls.GetComponentsInChildren<framework::TouchButton>(true)) {
        // The touch controls are built with the main rig's names; without this the fire button
        // would hold a name other than the "Fire1" wanted here.
        if (button->buttonName == "Fire") button->buttonName = "Fire1";
        if (button->buttonName == "Aim") button->toggle = false;  // held: a grip switch
    }
    for (const char* hidden : {"Grenade Button", "Use Button"}) {
        // The story HUD puts its own grenade and melee buttons in these places. A control that is
        // absent is skipped.
        if (SceneObject* o = controls.FindChild(hidden)) o->SetActive(false);
    }
}

}  // namespace

void StoryRig::Register(World& world) {
    world.templates.Register(std::string(kPath), [](World& w, SceneObject* parent) -> SceneObject& {
        return Build(w, parent);
    });
}

SceneObject& StoryRig::Build(World& world, SceneObject* parent) {
    // Lives until Build returns, so the batch closes only after the pointers between the parts are
    // set.
    World::Batch batch(world);

    SceneObject& player = PlayerRig::Body(world, parent, {0.16f, 0.18f, 0.16f, 1.0f});
    auto& capsule = *player.GetComponent<engine::CharacterController>();
    auto& input = player.AddComponent<framework::PlayerInput>();
    player.AddComponent<game::PlayerControls>();  // the player's own tuning
    auto& movement = player.AddComponent<framework::PlayerMovement>();
    auto& vitals = player.AddComponent<framework::PlayerVitals>();
    vitals.detachRoot = false;  // the head stays on the body: no camera smoothing here
    auto& selector = player.AddComponent<framework::GunSelector>();
    selector.grenades = kGrenades;
    movement.body = &capsule;

    SceneObject& head = world.CreateObject("Camera Rig", &player);
    head.SetLayer(kUiLayer);
    // Eye height comes from the movement component, which therefore has to exist before the head.
    head.transform.SetLocalPosition({0.0f, movement.standEyeHeight, 0.0f});
    auto& look = head.AddComponent<framework::LookController>();
    look.input = &input;
    movement.look = &look;
    movement.head = &head;
    vitals.cameraRig = &head;

    SceneObject& cameraObject = Child(world, head, "Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(65.0f);
    // The near plane is close because the weapons are drawn by this camera too, less than one unit
    // from it.
    camera.SetClipPlanes(0.03f, 320.0f);
    cameraObject.AddComponent<engine::AudioListener>();
    cameraObject.AddComponent<framework::CameraShake>();
    // The weapons' own camera: it keeps their field of view; the renderer draws the scene
    // through the main camera alone, so it stays off.
    SceneObject& weaponCameraObject = Child(world, cameraObject, "Weapon Camera");
    auto& weaponCamera = weaponCameraObject.AddComponent<engine::Camera>();
    weaponCamera.SetFieldOfView(32.0f);
    weaponCamera.SetClipPlanes(0.01f, 5.0f);
    weaponCamera.SetEnabled(false);

    SceneObject& screen = world.CreateObject("Player Screen", &head);
    // A low order, as the story HUD's canvas lies over this screen.
    screen.AddComponent<engine::Canvas>().SetSortOrder(2);
    selector.aimReticle = &PlayerRig::BuildScreen(world, screen, vitals);
    TouchControls(world, head);

    SceneObject& thrower = Thrower(world, cameraObject);
    SceneObject& holder = Child(world, cameraObject, "Weapons");
    // Holds both weapons but not the thrower, so vitals can treat them as one object.
    vitals.weaponObj = &holder;
    game::knife& k = Knife(world, holder, player, cameraObject, weaponCamera, thrower);
    SceneObject& carbine = Carbine(world, holder, player, cameraObject, thrower);
    // The order sets the weapon numbers. The HUD's names and its knife button, which selects 0,
    // rely on it.
    selector.weapons = {&k.Object(), &carbine};
    selector.currentWeapon = 0;
    // Agrees with currentWeapon: only the weapon at index 0 starts active.
    carbine.SetActive(false);
    return player;
}

}  // namespace content
