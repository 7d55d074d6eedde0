/*
 * Registers the survival scene with its two templates and builds the scene. Arena reads the map
 * and passes the player's place back to Build, which puts the rig there. The scene's soldiers are
 * not made here: the wave manager is given the enemy template's name, and SurvivalSoldier in turn
 * gives each soldier the rifle template's name. Build makes the player, environment and panels
 * before the two managers, since the managers are handed pointers to them.
 */
#include "content/scenes/SurvivalScene.h"

#include <memory>
#include <optional>
#include <string>

#include "content/hud/HudTemplate.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/MapFiles.h"
#include "content/missions/MissionTemplates.h"
#include "content/npc/SoldierTemplates.h"
#include "content/player/PlayerRig.h"
#include "content/scenes/OutdoorLook.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerMotor.h"
#include "framework/services/MinimapMarker.h"
#include "framework/weapons/AmmoPickup.h"
#include "game/core/DifficultySetting.h"
#include "game/hooks/GameHooks.h"
#include "game/npc/EnemyCharacterController.h"
#include "game/survival/GameManagerSurvival.h"
#include "game/survival/MyWaveManager.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::World;

constexpr const char* kArenaMap = "survival.map";

// Late-afternoon sky, light and the land beyond the arena's walls; shown by the manager
// before the first frame.
SceneObject& Environment(World& world) {
    const OutdoorLook look{.skyName = "Survival Sky",
                           .skyTop = {0.34f, 0.42f, 0.62f, 1.0f},
                           .skyHorizon = {0.86f, 0.74f, 0.6f, 1.0f},
                           .skyGround = {0.3f, 0.27f, 0.22f, 1.0f},
                           .ambient = {0.42f, 0.4f, 0.38f},
                           .fogStart = 50.0f,
                           .fogEnd = 190.0f,
                           .fogColor = {0.8f, 0.74f, 0.66f, 1.0f},
                           .sunAngles = {45.0f, 20.0f, 0.0f},
                           .sunColor = {1.0f, 0.9f, 0.76f, 1.0f},
                           .sunIntensity = 1.0f};
    look.Apply(world);
    SceneObject& environment = world.CreateObject("Environment");
    look.AddSun(world, &environment);
    SceneObject& ground = world.CreateObject("Ground", &environment);
    // A quarter unit under y 0, so it stays beneath whatever is laid at that height instead of
    // flickering through it.
    ground.transform.SetPosition({0.0f, -0.25f, 0.0f});
    ground.transform.SetLocalScale({40.0f, 1.0f, 40.0f});
    engine::ModelBuilder::AddShape(
        ground, engine::Mesh::Plane(),
        std::make_shared<engine::Material>("Ground", glm::vec4{0.36f, 0.36f, 0.26f, 1.0f}));
    // Hides the ground and the sun together, as both are children. The sky and fog live in the
    // render settings and are not affected. Build hands this object to the manager, which needs
    // the pointer to switch it on.
    environment.SetActive(false);
    return environment;
}

// The arena from its map; a map that does not load still gives a floor and the player's
// place, so the run can start (with no spawner its waves place nobody, and say so).
SceneObject& Arena(World& world, glm::vec3& playerAt) {
    std::string error;
    std::optional<LevelMap> map = MapFiles::Load(kArenaMap, error);
    if (!map) {
        engine::Log::Error("survival arena: {}; it gets an empty yard", error);
        // A yard of five cells by three with the player in the middle. The text has to stay one
        // that Parse accepts, because the map is used below without another check.
        map = LevelMap::Parse("name Fallback\nmap\n#####\n#.P.#\n#####\nend\n",
                              "fallback for the survival arena", error);
    }
    // The first player placement counts and further ones are ignored; a map with none puts the
    // player at the origin.
    playerAt = map->PlacementsOf(MapKind::Player).empty()
                   ? glm::vec3(0.0f)
                   : map->PlacementsOf(MapKind::Player).front().position;
    SceneObject& arena = LevelBuilder::Build(world, nullptr, *map, LevelKit{});
    arena.SetName("Survival Arena");
    return arena;
}

// A fallen soldier's rifle: the player walks over it for a magazine for every gun, which
// is how an endless fight keeps its guns loaded. Left lying, it goes after a minute.
SceneObject& SurvivalRifle(World& world, SceneObject* parent) {
    // If the mission's rifle cannot be made, a bare object stands in for it, so the pickup and its
    // map marker still exist, only without a model.
    SceneObject* rifle = world.Instantiate(MissionTemplates::kDroppedRifle, parent);
    SceneObject& root = rifle ? *rifle : world.CreateObject("Dropped Rifle", parent);
    root.AddComponent<framework::AmmoPickup>();
    root.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Pickup;
    return root;
}

// Runs once for each soldier made from the template, so the difficulty setting is applied afresh
// every time and not fixed when the scene is built.
SceneObject& SurvivalSoldier(World& world, SceneObject* parent) {
    SceneObject& soldier = SoldierTemplates::Build(
        world, parent,
        game::DifficultySetting::Apply(framework::SoldierDifficulty::Regular(), world), false);
    if (auto* agent = soldier.GetComponent<framework::TacticalAgent>()) {
        // Survival's soldiers know where the player is: they come for them from the start.
        agent->huntPlayer = true;
    }
    auto& drop = soldier.AddComponent<game::EnemyCharacterController>();
    // gunItem is the name of a template, to be made later, while gunObj points at the gun part of
    // this soldier's own model.
    drop.gunItem = SurvivalScene::kRifle;
    drop.gunObj = soldier.FindChild("Model/Gun");
    return soldier;
}

}  // namespace

// The templates are registered here and not in Build, so building the scene again does not
// register them a second time.
void SurvivalScene::Register(World& world) {
    world.scenes.Register(2, "Survival", &SurvivalScene::Build);
    world.templates.Register(kEnemy, &SurvivalSoldier);
    world.templates.Register(kRifle, &SurvivalRifle);
}

void SurvivalScene::Build(World& world) {
    game::GameHooks::Register(world);
    SceneObject& environment = Environment(world);
    glm::vec3 playerAt(0.0f);
    // Has to run before the player is made: it fills playerAt, by reference, from the map.
    Arena(world, playerAt);
    // Facing north, up the square to the warehouse.
    SceneObject* player =
        world.Instantiate(PlayerRig::kPath, playerAt, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (player) {
        // The motor is told the place the rig was just made at, so that it and the transform
        // agree.
        if (auto* motor = player->GetComponent<framework::PlayerMotor>())
            motor->Teleport(playerAt, 0.0f);
    }
    world.CreateObject(framework::NpcRoster::kObjectName).AddComponent<framework::NpcRoster>();
    world.Instantiate(HudTemplate::kPath);
    if (player) HudTemplate::FitTouchControls(*player);

    SceneObject& canvas = MenuKit::Screen(world, nullptr, "SurvivalCanvas", "Untagged", 30);
    SceneObject& loading = MenuKit::LoadingPanel(world, canvas);
    // A second panel from the same kit, told apart by its name: this one goes to the wave manager
    // and the first to the game manager.
    SceneObject& betweenWaves = MenuKit::LoadingPanel(world, canvas, "FakeLoading");

    SceneObject& managerObject = world.CreateObject("GameManagerSurvival");
    managerObject.SetTag(game::GameManagerSurvival::kTag);
    auto& manager = managerObject.AddComponent<game::GameManagerSurvival>();
    manager.Environment = &environment;
    // Without a player the manager's camera and player fields keep their defaults, and the rest of
    // the scene is still built.
    if (player) {
        manager.Cam = player->GetComponentInChildren<engine::Camera>(true);
        manager.playerObj = player;
    }
    manager.loadingPanel = &loading;

    SceneObject& wavesObject = world.CreateObject("WaveManager");
    auto& waves = wavesObject.AddComponent<game::MyWaveManager>();
    waves.FakeLoading = &betweenWaves;
    waves.EnemyTemplate = kEnemy;
    waves.enemies = kFirstWave;
}

}  // namespace content
