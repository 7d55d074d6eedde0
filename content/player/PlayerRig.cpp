/*
 * Builds the player as one tree of objects and wires its components together with raw pointers.
 * Build takes the root from Body, adds input, motor and vitals to it, then hangs the camera rig,
 * the screen and the weapon holder below. A component has to exist before its pointer is handed
 * on, so the order of the steps matters: the bob gets its animation once the rig is made, and the
 * weapon set its field of view once the camera has one. Body and BuildScreen need nothing else of
 * the rig, so they can be used alone.
 */
#include "content/player/PlayerRig.h"

#include <memory>
#include <string>

#include "content/guns/GunTable.h"
#include "content/player/GunModels.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/npc/AimAssist.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerInput.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/player/ViewAnimation.h"
#include "framework/player/ViewBob.h"
#include "framework/player/WeaponSway.h"
#include "framework/services/CameraShake.h"
#include "framework/services/ExplosionEffects.h"
#include "framework/services/PainOverlay.h"
#include "framework/services/ParticlePresets.h"
#include "framework/touch/TouchInput.h"
#include "framework/weapons/MuzzleFlash.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/player/CameraControl.h"
#include "game/player/PlayerControls.h"

namespace content {

namespace {

constexpr int kPlayerLayer = 11;
constexpr int kNpcLayer = 13;  // soldiers walking behind never pull the camera in
constexpr glm::vec3 kHipPosition{0.16f, -0.17f, 0.5f};  // the gun in hand, camera space

using framework::WeaponHandler;

engine::RectTransform& Rect(engine::SceneObject& o) {
    if (auto* r = o.GetComponent<engine::RectTransform>()) return *r;
    return o.AddComponent<engine::RectTransform>();
}

}  // namespace

engine::SceneObject& PlayerRig::BuildScreen(engine::World& world, engine::SceneObject& parent,
                                            framework::PlayerVitals& vitals) {
    engine::SceneObject& screen = world.CreateObject("Player Screen", &parent);
    screen.AddComponent<engine::Canvas>().SetSortOrder(2);

    // Both ends are white and differ just in alpha, so the image's own colour gives the tint and
    // the gradient gives the fade.
    const glm::vec4 clear{1, 1, 1, 0}, solid{1, 1, 1, 1};
    // The two anchors stretch an edge along one axis, and the size gives its thickness on the
    // other: the top runs from x 0 to 1 with no extra width and is 200 thick. The pivot lies on
    // the screen's border, so the thickness grows inward.
    struct Edge {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, size;
        engine::Sprite sprite;
    };
    // Each edge is strongest at the screen's border and fades toward the middle.
    const Edge edges[] = {
        {"Pain Top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 200},
         engine::SpriteFactory::Gradient(clear, solid, true)},
        {"Pain Bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 200},
         engine::SpriteFactory::Gradient(solid, clear, true)},
        {"Pain Left",
         {0, 0},
         {0, 1},
         {0, 0.5f},
         {260, 0},
         engine::SpriteFactory::Gradient(solid, clear, false)},
        {"Pain Right",
         {1, 0},
         {1, 1},
         {1, 0.5f},
         {260, 0},
         engine::SpriteFactory::Gradient(clear, solid, false)},
    };
    // The index ties an edge to its slot in the vitals: 0 top, 1 bottom, 2 left, 3 right.
    // Reordering the table would move the edges to other slots.
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& o = world.CreateObject(edges[i].name, &screen);
        engine::RectTransform& r = Rect(o);
        r.SetAnchors(edges[i].anchorMin, edges[i].anchorMax);
        r.SetPivot(edges[i].pivot);
        r.SetSizeDelta(edges[i].size);
        auto& image = o.AddComponent<engine::UiImage>();
        image.SetSprite(edges[i].sprite);
        image.SetColor({1, 0, 0, 0});
        // The overlay lies over the screen even while its alpha is zero, so it must not take
        // touches meant for other controls.
        image.SetRaycastTarget(false);
        vitals.edgeOverlays[i] = &o.AddComponent<framework::PainOverlay>();
    }
    engine::SceneObject& flash = world.CreateObject("Pain Flash", &screen);
    Rect(flash).Stretch();
    auto& flashImage = flash.AddComponent<engine::UiImage>();
    flashImage.SetColor({1, 0, 0, 0});
    flashImage.SetRaycastTarget(false);
    vitals.painOverlay = &flash.AddComponent<framework::PainOverlay>();

    // A small open cross: easy to see, never hides the target.
    engine::SceneObject& crosshair = world.CreateObject("Crosshair", &screen);
    Rect(crosshair).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    // Offset and size of the four bars. The upper one is centred at 14 and 12 long, so it spans 8
    // to 20: a gap of 16 stays open across the middle, and the tips reach the border of the 40 by
    // 40 square.
    const glm::vec2 bars[][2] = {
        {{0, 14}, {3, 12}}, {{0, -14}, {3, 12}}, {{14, 0}, {12, 3}}, {{-14, 0}, {12, 3}}};
    for (const auto& bar : bars) {
        engine::SceneObject& o = world.CreateObject("Bar", &crosshair);
        Rect(o).Place({0.5f, 0.5f}, bar[0], bar[1]);
        auto& image = o.AddComponent<engine::UiImage>();
        image.SetColor({1, 1, 1, 0.85f});
        image.SetRaycastTarget(false);
    }
    return crosshair;
}

namespace {

// Copies a gun's table entry into its handler and derives the reserve, the zoomed spread, the
// recoil and the force from it. The gun starts as not owned but with a full magazine, so whoever
// marks it owned need not load it.
void ConfigureGun(WeaponHandler& h, const GunSpec& gun, int number) {
    h.kind = WeaponHandler::Kind::Gun;
    h.weaponNumber = number;
    h.displayName = std::string(gun.name);
    h.haveWeapon = false;
    h.automatic = gun.automatic;
    h.bulletsPerClip = gun.magazine;
    h.bulletsLeft = gun.magazine;
    // Counted in rounds, on top of the loaded magazine: 30 rounds and 4 spare magazines give 120
    // here and 150 in all.
    h.ammo = gun.magazine * gun.spareMagazines;
    h.reloadTime = gun.reloadTime;
    h.fireRate = gun.fireRate;
    h.damage = gun.damage;
    h.pellets = gun.pellets;
    h.range = gun.range;
    h.spread = gun.spread;
    // Aiming helps a single bullet far more than a shotgun's pellets: a spread of 2 narrows to 0.3
    // for one pellet but to 1.2 for several.
    h.zoomSpread = gun.pellets > 1 ? gun.spread * 0.6f : gun.spread * 0.15f;
    h.silenced = gun.silenced;
    h.zoomFov = gun.zoomFieldOfView;
    h.shotClip = std::string(gun.shotClip);
    // Heavier guns kick harder; a shotgun kicks hardest of all.
    h.recoilUp = 0.6f + gun.damage * gun.pellets / 60.0f;
    // The side kick and the push back follow the upward recoil, so a change to it moves both. A
    // single bullet of 30 damage gives 1.1 up, 0.33 sideways and a kick back of 0.052.
    h.recoilSide = h.recoilUp * 0.3f;
    h.kickBack = 0.03f + 0.02f * h.recoilUp;
    // Uses the damage of the whole shot, so eight pellets of 10 count as 80 and give a force of 3.
    h.force = 1.0f + gun.damage * gun.pellets / 40.0f;
}

}  // namespace

void PlayerRig::Register(engine::World& world) {
    world.templates.Register(
        std::string(kPath),
        [](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
            return Build(w, parent);
        });
}

engine::SceneObject& PlayerRig::Body(engine::World& world, engine::SceneObject* parent,
                                     glm::vec4 clothes) {
    engine::SceneObject& player = world.CreateObject("Player", parent);
    player.SetTag("Player");
    player.SetLayer(kPlayerLayer);
    auto& controller = player.AddComponent<engine::CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    controller.stepOffset = 0.4f;
    // Half the height, so the capsule spans 0 to 1.8 and the root's origin is at the feet.
    controller.center = {0.0f, 0.9f, 0.0f};

    // The body below the eyes: looking down shows legs, never the inside of a head.
    engine::SceneObject& model = world.CreateObject("Player Character Model", &player);
    model.SetLayer(kPlayerLayer);
    engine::ModelBuilder body(model);
    auto cloth = std::make_shared<engine::Material>("Fatigues", clothes);
    body.Part("Torso", engine::Mesh::Capsule(), cloth, {0.0f, 1.05f, -0.08f}, {0.42f, 0.25f, 0.3f});
    body.Part("Left Leg", engine::Mesh::Capsule(), cloth, {-0.12f, 0.45f, 0.0f},
              {0.16f, 0.24f, 0.16f});
    body.Part("Right Leg", engine::Mesh::Capsule(), cloth, {0.12f, 0.45f, 0.0f},
              {0.16f, 0.24f, 0.16f});
    return player;
}

engine::SceneObject& PlayerRig::Build(engine::World& world, engine::SceneObject* parent) {
    engine::World::Batch batch(world);

    engine::SceneObject& player = Body(world, parent, {0.27f, 0.3f, 0.22f, 1.0f});
    auto& controller = *player.GetComponent<engine::CharacterController>();
    auto& input = player.AddComponent<framework::PlayerInput>();
    player.AddComponent<game::PlayerControls>();  // the player's own tuning
    auto& motor = player.AddComponent<framework::PlayerMotor>();
    auto& vitals = player.AddComponent<framework::PlayerVitals>();
    auto& bob = player.AddComponent<framework::ViewBob>();
    // The game's camera builds the view's nod and roll up over each step (and lets them
    // settle), which gives about eight times these at a walk: a gentle 0.6 degrees.
    bob.camAngleBobAmt = {0.04f, 0.14f, 0.065f};
    auto& effects = player.AddComponent<framework::ExplosionEffects>();
    motor.bodyCapsule = &controller;
    vitals.explosionEffects = &effects;

    engine::SceneObject& lean = world.CreateObject("Lean Point", &player);
    lean.SetLayer(kPlayerLayer);
    lean.transform.SetLocalPosition({0.0f, motor.standEyeHeight, 0.0f});
    auto& leanCollider = lean.AddComponent<engine::SphereCollider>();
    leanCollider.radius = 0.2f;
    leanCollider.isTrigger = true;
    motor.leanPoint = &lean;
    motor.leanCollider = &leanCollider;

    // The camera rig: detached from the player when it starts (PlayerVitals::detachRoot).
    engine::SceneObject& rig = world.CreateObject("Camera Rig", &player);
    rig.SetLayer(engine::Layers::kIgnoreRaycast);
    rig.transform.SetLocalPosition({0.0f, motor.standEyeHeight, 0.0f});
    auto& look = rig.AddComponent<framework::LookController>();
    rig.AddComponent<framework::AimAssist>().look = &look;  // set up by PlayerControls
    auto& animation = rig.AddComponent<framework::ViewAnimation>();
    look.input = &input;
    animation.motor = &motor;
    motor.look = &look;
    // The bob sits on the root and was made before the rig, so it gets its animation here.
    bob.animation = &animation;
    vitals.cameraRig = &rig;

    engine::SceneObject& cameraObject = world.CreateObject("Main Camera", &rig);
    cameraObject.SetTag("MainCamera");
    cameraObject.SetLayer(engine::Layers::kIgnoreRaycast);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(65.0f);
    camera.SetClipPlanes(0.03f, 600.0f);
    cameraObject.AddComponent<engine::AudioListener>();
    // The game's camera drives the rig; added before the shake, so the shake rides on the
    // placed camera.
    auto& control = cameraObject.AddComponent<game::CameraControl>();
    control.playerObj = &player;
    control.offset = {-0.55f, 1.45f};  // third person: over the right shoulder
    // The layers to ignore are gathered and then flipped, so a new layer blocks the camera unless
    // it is added here. Layers 11 and 13 clear the bits 2048 and 8192.
    control.clipMask = ~(engine::Layers::Bit(kPlayerLayer) | engine::Layers::Bit(kNpcLayer) |
                         engine::Layers::Bit(engine::Layers::kIgnoreRaycast));
    cameraObject.AddComponent<framework::CameraShake>();

    // Placed under the rig, not the root, so the screen and the touch controls go along when the
    // rig is detached.
    BuildScreen(world, rig, vitals);
    framework::TouchInput::Build(world, &rig);

    engine::SceneObject& holder = world.CreateObject("FPS Weapons", &cameraObject);
    holder.SetLayer(engine::Layers::kIgnoreRaycast);
    auto& set = holder.AddComponent<framework::PlayerWeaponSet>();
    auto& sway = holder.AddComponent<framework::WeaponSway>();
    set.input = &input;
    set.vitals = &vitals;
    set.look = &look;
    set.firstWeapon = framework::PlayerWeaponSet::kUnarmed;
    // Read back from the camera after its 65 degrees are set, so the two cannot differ at the
    // start.
    set.defaultFov = camera.FieldOfView();
    sway.look = &look;
    sway.bob = &bob;
    vitals.weaponObj = &holder;

    // Makes a weapon slot under the holder. The order of the calls is the order of weaponOrder:
    // the hands get index 0, gun n index n, and the grenade the one after the last gun, so 12 with
    // eleven guns. A slot added between them would shift the rest.
    auto weaponObject = [&](const std::string& name) -> engine::SceneObject& {
        engine::SceneObject& o = world.CreateObject(name, &holder);
        o.SetLayer(engine::Layers::kIgnoreRaycast);
        o.AddComponent<engine::AudioSource>().playOnAwake = false;
        set.weaponOrder.emplace_back(&o);
        return o;
    };

    engine::SceneObject& hands = weaponObject("Unarmed");
    auto& unarmed = hands.AddComponent<WeaponHandler>();
    unarmed.kind = WeaponHandler::Kind::Unarmed;
    unarmed.haveWeapon = true;
    unarmed.readyTime = 0.2f;

    // Gun numbers start at 1, and the table entry is used without a null check, so each number up
    // to kCount needs one.
    for (int n = 1; n <= static_cast<int>(GunTable::kCount); ++n) {
        const GunSpec& gun = *GunTable::ByNumber(n);
        engine::SceneObject& o = weaponObject("Gun " + std::to_string(n));
        auto& handler = o.AddComponent<WeaponHandler>();
        ConfigureGun(handler, gun, n);
        GunModels::Built built = GunModels::Gun(o, gun);
        built.root->transform.SetLocalPosition(kHipPosition);
        handler.model = built.root;
        // Hung on the model rather than the slot, since the muzzle is given in the model's space;
        // the flash then follows the gun as it moves. The ejection port below does the same.
        handler.muzzleFlash = &framework::MuzzleFlash::Create(*built.root, built.muzzle);
        // Cases fly up and to the right, a little back, from the ejection port.
        engine::SceneObject& port = world.CreateObject("Ejection Port", built.root);
        port.SetLayer(engine::Layers::kIgnoreRaycast);
        port.transform.SetLocalPosition(built.ejection);
        port.transform.SetLocalEulerAngles({-25.0f, 0.0f, -60.0f});
        handler.casings =
            &framework::ParticlePresets::Casings(port, built.caseLength, built.caseColor);
    }

    engine::SceneObject& grenadeSlot = weaponObject("Grenade");
    auto& grenade = grenadeSlot.AddComponent<WeaponHandler>();
    grenade.kind = WeaponHandler::Kind::Grenade;
    grenade.weaponNumber = framework::PlayerWeaponSet::kGrenade;
    grenade.displayName = "Grenade";
    // Grenades are counted by ammo alone, with no clip; at zero the player has none until a
    // loadout adds some.
    grenade.ammo = 0;
    grenade.bulletsPerClip = grenade.bulletsLeft = 0;
    grenade.fireRate = 1.2f;
    grenade.readyTime = 0.3f;
    GunModels::Built built = GunModels::GrenadeInHand(grenadeSlot);
    built.root->transform.SetLocalPosition({0.16f, -0.18f, 0.42f});
    grenade.model = built.root;

    // Only the weapon in hand is active: the weapon set shows it when it starts.
    for (auto& weapon : set.weaponOrder) weapon->SetActive(false);
    return player;
}

}  // namespace content
