/*
 * Builds a walled test range in code and runs it with or without a window. Build registers the
 * templates, makes the scenery, targets and sparring partner in one batch, adds the squad and the
 * HUD, sets the world's PlayerHooks, and last makes the player and ties it to the HUD and the
 * partner. The order counts: the hooks capture the partner and the HUD, and the player comes once
 * the hooks are in place. Run passes Build as the scene builder to the headless or the window
 * runner.
 */
#include "app/Sandbox.h"

#include <memory>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/SandboxAutopilot.h"
#include "app/SandboxHud.h"
#include "app/SandboxSparring.h"
#include "app/SandboxTarget.h"
#include "app/WindowRunner.h"
#include "content/catalog/Catalog.h"
#include "content/effects/EffectTemplates.h"
#include "content/npc/SandboxSquad.h"
#include "content/player/PlayerRig.h"
#include "content/scenes/OutdoorLook.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "engine/ui/Text.h"
#include "framework/player/PlayerHooks.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/MinimapMarker.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace app {

namespace {

using engine::Mesh;

// The standing targets and the friendly dummy are put on this layer; the hand-made barrel is not.
constexpr int kNpcLayer = 13;

// Squares of `cell` pixels alternate by the parity of column plus row: at cell 8, pixel (0, 0)
// sums to 0 and takes `b`, pixel (8, 0) sums to 1 and takes `a`. An even number of cells along a
// side lets the pattern carry on unbroken when the texture repeats.
std::shared_ptr<const engine::Image> Checker(int size, int cell, glm::u8vec4 a, glm::u8vec4 b) {
    auto image = std::make_shared<engine::Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image->Set(x, y, ((x / cell + y / cell) % 2) ? a : b);
    }
    return image;
}

engine::MaterialPtr Paint(const char* name, glm::vec4 color) {
    return std::make_shared<engine::Material>(name, color);
}

// A static block: a box renderer and collider of `size` centred at `centre`.
engine::SceneObject& Block(engine::World& world, const char* name, glm::vec3 centre, glm::vec3 size,
                           const engine::MaterialPtr& material, float yaw = 0.0f) {
    // The size goes into the object's scale; the shape and the collider are given none of their
    // own, so both follow it and stay alike.
    engine::SceneObject& o = world.CreateObject(name);
    o.transform.SetPosition(centre);
    o.transform.SetEulerAngles({0.0f, yaw, 0.0f});
    o.transform.SetLocalScale(size);
    engine::ModelBuilder::AddShape(o, Mesh::Box(), material);
    o.AddComponent<engine::BoxCollider>();
    return o;
}

void BuildScenery(engine::World& world) {
    // The fog has the colour of the sky's horizon, so distant things fade into it. It starts at 30
    // m and is full at 120 m, beyond the range's diagonal of about 85 m, so even the far corner is
    // never wholly hidden.
    const content::OutdoorLook look{.skyName = "Range Sky",
                                    .skyTop = {0.2f, 0.38f, 0.75f, 1.0f},
                                    .skyHorizon = {0.75f, 0.8f, 0.85f, 1.0f},
                                    .skyGround = {0.3f, 0.28f, 0.25f, 1.0f},
                                    .ambient = {0.36f, 0.37f, 0.42f},
                                    .fogStart = 30.0f,
                                    .fogEnd = 120.0f,
                                    .fogColor = {0.75f, 0.8f, 0.85f, 1.0f},
                                    .sunAngles = {55.0f, -35.0f, 0.0f},
                                    .sunColor = {1.0f, 0.95f, 0.86f, 1.0f},
                                    .sunIntensity = 0.95f};
    look.Apply(world);
    look.AddSun(world);

    auto ground = Paint("Range Floor", {0.55f, 0.58f, 0.5f, 1.0f});
    // 64 pixels in cells of 8 make 8 squares a side, an even number, so the repeats set below join
    // without a seam.
    ground->SetMainTexture(Checker(64, 8, {255, 255, 255, 255}, {205, 205, 205, 255}));
    ground->SetMainTextureScale({30.0f, 30.0f});
    // Centred half a metre down and 1 m thick, the floor has its top at y = 0, the ground level
    // that the heights below are reckoned from.
    engine::SceneObject& floor =
        Block(world, "Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}, ground);
    (void)floor;

    auto wall = Paint("Wall", {0.62f, 0.6f, 0.55f, 1.0f});
    Block(world, "North Wall", {0.0f, 2.0f, 30.0f}, {60.0f, 4.0f, 1.0f}, wall);
    Block(world, "South Wall", {0.0f, 2.0f, -30.0f}, {60.0f, 4.0f, 1.0f}, wall);
    Block(world, "East Wall", {30.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 60.0f}, wall);
    Block(world, "West Wall", {-30.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 60.0f}, wall);
    // Cover: waist-high and head-high crates in the middle ground.
    auto crate = Paint("Crate", {0.6f, 0.45f, 0.28f, 1.0f});
    Block(world, "Crate", {-5.0f, 0.5f, 7.0f}, {1.0f, 1.0f, 1.0f}, crate, 15.0f);
    Block(world, "Crate", {-6.1f, 0.5f, 7.4f}, {1.0f, 1.0f, 1.0f}, crate, -10.0f);
    // The third crate lies across the two before it: they are 1 m high, so a centre at 1.5 puts
    // its underside on their tops.
    Block(world, "Crate", {-5.5f, 1.5f, 7.2f}, {1.0f, 1.0f, 1.0f}, crate, 5.0f);
    Block(world, "Crate", {5.0f, 0.75f, 6.0f}, {1.5f, 1.5f, 1.5f}, crate, 30.0f);
    Block(world, "Low Wall", {0.0f, 0.5f, 9.0f}, {4.0f, 1.0f, 0.4f}, wall);
    // A stair up to a platform, and a tunnel to crawl through.
    auto stone = Paint("Stone", {0.5f, 0.5f, 0.52f, 1.0f});
    // Each step is a solid block from the ground up, hence the centre at half its height. The tops
    // rise from 0.2 to 1.2 m, and the last one is level with the platform, whose front edge at z =
    // -1.5 it overlaps, leaving no gap to cross.
    for (int i = 0; i < 6; ++i) {
        const float h = 0.2f * (i + 1);
        Block(world, "Stair", {12.0f, h * 0.5f, -4.0f + 0.5f * i}, {3.0f, h, 0.5f}, stone);
    }
    Block(world, "Platform", {12.0f, 0.6f, 0.5f}, {3.0f, 1.2f, 4.0f}, stone);
    // The roof's underside is at 1.4 m, the height of the sides, and their inner faces at x =
    // -13.5 and -10.5 leave a passage 3 m wide. Moving one of the three means moving the others.
    Block(world, "Tunnel Roof", {-12.0f, 1.55f, -4.0f}, {3.0f, 0.3f, 6.0f}, stone);
    Block(world, "Tunnel Side", {-13.65f, 0.7f, -4.0f}, {0.3f, 1.4f, 6.0f}, stone);
    Block(world, "Tunnel Side", {-10.35f, 0.7f, -4.0f}, {0.3f, 1.4f, 6.0f}, stone);
    // Loose boxes that shots and blasts throw about.
    auto box = Paint("Box", {0.35f, 0.5f, 0.7f, 1.0f});
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& o = world.CreateObject("Loose Box");
        // Even boxes start resting on the floor, with centres at half their 0.6 m size; odd ones
        // start with their undersides 0.7 m up. Centres 1 m apart keep 0.4 m between neighbours.
        o.transform.SetPosition({-2.0f + i * 1.0f, 0.3f + (i % 2) * 0.7f, 4.5f});
        o.transform.SetLocalScale(glm::vec3(0.6f));
        engine::ModelBuilder::AddShape(o, Mesh::Box(), box);
        o.AddComponent<engine::BoxCollider>();
        o.AddComponent<engine::RigidBody>().mass = 4.0f;
    }
}

void BuildTargets(engine::World& world) {
    auto red = Paint("Target", {0.75f, 0.2f, 0.15f, 1.0f});
    for (int i = 0; i < 5; ++i) {
        // The pivot at the base, so a target topples about its feet.
        engine::SceneObject& o = world.CreateObject("Target " + std::to_string(i + 1));
        // Five in a row 3 m apart, from x = -6 to 6.
        o.transform.SetPosition({-6.0f + 3.0f * i, 0.0f, 15.0f});
        o.SetLayer(kNpcLayer);
        engine::ModelBuilder model(o);
        model.Part("Body", Mesh::Box(), red, {0.0f, 0.8f, 0.0f}, {0.6f, 1.2f, 0.3f});
        model.Part("Head", Mesh::Sphere(), red, {0.0f, 1.65f, 0.0f}, {0.35f, 0.35f, 0.35f});
        auto& body = o.AddComponent<engine::BoxCollider>();
        // The collider repeats the centre and size of the Body part, covering 0.2 to 1.4 m above
        // the feet; a change to one belongs in the other.
        body.center = {0.0f, 0.8f, 0.0f};
        body.size = {0.6f, 1.2f, 0.3f};
        // The child found here is the part made above under the same name, so the two strings must
        // match and the part must come first.
        engine::SceneObject& head = *o.FindChild("Head");
        // The head has a collider of its own. Its size is in the head's local space, where the
        // part's scale of 0.35 brings it down to the sphere's width.
        head.AddComponent<engine::BoxCollider>().size = glm::vec3(1.0f);
        o.AddComponent<SandboxTarget>();
        o.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Enemy;
    }
    engine::SceneObject& barrel = world.CreateObject("Explosive Barrel");
    barrel.transform.SetPosition({3.5f, 0.0f, 11.0f});
    engine::ModelBuilder(barrel).Part("Drum", Mesh::Cylinder(),
                                      Paint("Barrel", {0.8f, 0.1f, 0.08f, 1}), {0.0f, 0.5f, 0.0f},
                                      {0.6f, 0.5f, 0.6f});
    auto& drum = barrel.AddComponent<engine::CapsuleCollider>();
    drum.center = {0.0f, 0.5f, 0.0f};
    drum.radius = 0.3f;
    drum.height = 1.0f;
    auto& explosive = barrel.AddComponent<SandboxTarget>();
    explosive.explosive = true;
    // Both values are set, so the barrel starts at full strength with its own maximum of 40.
    explosive.maxHitPoints = explosive.hitPoints = 40.0f;
    explosive.color = {0.8f, 0.1f, 0.08f, 1.0f};
    barrel.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Target;

    // The damageable props of the levels: barrels that set each other off, a crate that
    // breaks, a lamp that falls when shot, and a mine by the tunnel.
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    for (float x : {6.0f, 7.2f, 8.4f})
        world.Instantiate(content::EffectTemplates::kBarrel, {x, 0.0f, 12.0f}, upright);
    world.Instantiate(content::EffectTemplates::kAmmoCrate, {8.0f, 0.0f, 14.0f}, upright);
    world.Instantiate(content::EffectTemplates::kTestCrate, {-4.0f, 0.4f, 8.0f}, upright);
    world.Instantiate(content::EffectTemplates::kFallingLamp, {-8.0f, 0.0f, 10.0f}, upright);
    world.Instantiate(content::EffectTemplates::kLandMine, {-12.0f, 0.0f, 1.0f}, upright);

    // The use hook in Build recognises the dummy by this exact name; rename both together.
    engine::SceneObject& friendDummy = world.CreateObject("Friendly Dummy");
    friendDummy.transform.SetPosition({-2.5f, 0.0f, 3.0f});
    friendDummy.SetLayer(kNpcLayer);
    engine::ModelBuilder(friendDummy)
        .Part("Body", Mesh::Capsule(), Paint("Friend", {0.25f, 0.45f, 0.9f, 1}), {0, 0.9f, 0},
              {0.5f, 0.45f, 0.5f});
    auto& capsule = friendDummy.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0.0f, 0.9f, 0.0f};
    capsule.radius = 0.25f;
    capsule.height = 1.8f;
    friendDummy.AddComponent<framework::MinimapMarker>().kind =
        framework::MinimapMarker::Kind::Hostage;
}

}  // namespace

void Sandbox::Build(engine::World& world, bool autopilot) {
    // Passing a build function takes the place of Host::Boot in a headless run, so the catalog has
    // to be registered here, before the props and the player are instantiated from it.
    content::Catalog::RegisterAll(world);
    // Declared outside the batch's block, because the hooks and the player's set-up need the
    // partner after the batch has ended.
    SandboxSparring* sparring = nullptr;
    {
        engine::World::Batch batch(world);
        BuildScenery(world);
        BuildTargets(world);
        sparring = &world.CreateObject("Sparring Partner").AddComponent<SandboxSparring>();
        if (autopilot) world.CreateObject("Autopilot").AddComponent<SandboxAutopilot>();
    }
    // A squad across the yard and a friendly follower near the start: sight, hearing,
    // cover and following can be watched at work.
    content::SandboxSquad::Add(world, {16, 0, 18}, {-2, 0, -3});
    SandboxHud& hud = SandboxHud::Build(world);

    // The sandbox's own rules where the game would add its own.
    framework::PlayerHooks& hooks = framework::PlayerHooks::Of(world);
    // The hooks stay in the world after this call returns, so they hold handles and test them
    // before use: with no partner a hit is not consumed, and with no HUD a health change is passed
    // over.
    engine::Handle<SandboxSparring> spar(sparring);
    engine::Handle<SandboxHud> hudHandle(&hud);
    hooks.consumeHitSide = [spar](framework::HitSide side) { return spar && spar->Consume(side); };
    hooks.onHealthChanged = [hudHandle](framework::PlayerVitals& v, float hp) {
        if (hudHandle) hudHandle->SetHealth(hp, v.maxHitPoints);
    };
    // Any object used is logged, but only the friendly dummy gives true.
    hooks.onUse = [](engine::SceneObject& target) {
        engine::Log::Info("sandbox: used {}", target.Name());
        return target.Name() == "Friendly Dummy";
    };
    hooks.onDeath = [](framework::PlayerVitals&) { engine::Log::Info("sandbox: player down"); };

    // The hooks are set by now, so whatever the player reports from its first moment reaches the
    // sandbox's own.
    engine::SceneObject* player = world.Instantiate(content::PlayerRig::kPath);
    // Without a player the range stays up as built, but the HUD gets no weapons and the partner no
    // player.
    if (!player) {
        engine::Log::Error("sandbox: no player template");
        return;
    }
    player->transform.SetPosition({0.0f, 0.0f, -2.0f});
    // The template has to carry a weapon set with handlers at 1 to 11, as the next lines use them
    // directly.
    auto* set = player->GetComponentInChildren<framework::PlayerWeaponSet>(true);
    // Weapon numbers start at 1, and 11 is included: every one of these is owned from the start.
    for (int i = 1; i <= 11; ++i) set->HandlerAt(i)->haveWeapon = true;
    set->HandlerAt(framework::PlayerWeaponSet::kGrenade)->ammo = 5;
    set->firstWeapon = 1;
    hud.weapons = set;
    // The partner was made before the player, so it can be told of the player only here.
    sparring->player = player->GetComponent<framework::PlayerVitals>();
    if (autopilot) hud.hintText->Object().SetActive(false);
    engine::Log::Info("sandbox: the test range is open");
}

int Sandbox::Run(const AppOptions& options) {
    const bool headless = options.headless;
    // Headless also decides the autopilot: with no window the autopilot plays, and in a window it
    // is left out.
    auto build = [headless](engine::World& world) { Build(world, headless); };
    if (headless) {
        AppOptions run = options;
        // An unset count becomes 1800 frames, 30 s at 60 a second, in place of RunHeadless's own
        // 600; a count that was given stands, even 0. The options are const, hence the copy.
        if (run.frames < 0) run.frames = 60 * 30;  // the autopilot quits well before
        // RunHeadless still heeds a script or bot named in the options, and then that drives this
        // world in place of the plain loop.
        return RunHeadless(run, build);
    }
    return RunWindow(options, build);
}

}  // namespace app
