/*
 * Puts together the scene a mission is played in. The chosen mission's map decides between two
 * looks, which set the sky and light and place the sun. The player, the roster, the HUD and the
 * loading panel follow, and then the manager, which gets pointers to the environment, the player,
 * its camera and the panel, along with the levels and target templates. The selected level has to
 * be set before Build runs, since the look is picked once, while building.
 */
#include "content/scenes/ChaptersScene.h"

#include <memory>
#include <optional>
#include <string>

#include "content/hud/HudTemplate.h"
#include "content/levels/MapFiles.h"
#include "content/missions/MissionTemplates.h"
#include "content/player/PlayerRig.h"
#include "content/scenes/OutdoorLook.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "framework/npc/NpcRoster.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"
#include "game/hooks/GameHooks.h"
#include "game/mission/GameManager.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::World;

// The fields left out here, such as the exposure and the clouds, keep the defaults of OutdoorLook.
// With the sun at 50 degrees a post one metre high casts a shadow of about 0.84 metres; at the 11
// degrees of dusk it is about 5.1.
const OutdoorLook kDay{.skyName = "Mission Sky",
                       .skyTop = {0.3f, 0.45f, 0.7f, 1.0f},
                       .skyHorizon = {0.78f, 0.8f, 0.78f, 1.0f},
                       .skyGround = {0.32f, 0.3f, 0.26f, 1.0f},
                       .ambient = {0.36f, 0.38f, 0.4f},
                       .fogStart = 40.0f,
                       .fogEnd = 160.0f,
                       .fogColor = {0.72f, 0.76f, 0.76f, 1.0f},
                       .sunAngles = {50.0f, -35.0f, 0.0f},
                       .sunColor = {1.0f, 0.95f, 0.86f, 1.0f},
                       .sunIntensity = 0.95f};

// The sun low in the west and warm, long shadows, a cooler sky light and a haze that takes
// the sunset's colour.
const OutdoorLook kDusk{.skyName = "Mission Dusk Sky",
                        .skyTop = {0.16f, 0.2f, 0.38f, 1.0f},
                        .skyHorizon = {0.93f, 0.58f, 0.38f, 1.0f},
                        .skyGround = {0.2f, 0.17f, 0.16f, 1.0f},
                        .ambient = {0.25f, 0.25f, 0.32f},
                        .fogStart = 30.0f,
                        .fogEnd = 140.0f,
                        .fogColor = {0.6f, 0.47f, 0.42f, 1.0f},
                        .sunAngles = {11.0f, 70.0f, 0.0f},
                        .sunColor = {1.0f, 0.62f, 0.36f, 1.0f},
                        .sunIntensity = 1.05f,
                        .exposure = 1.3f,
                        .sunDisc = 1.8f,
                        .cloudCover = 0.5f,
                        .cloudColor = {0.86f, 0.56f, 0.5f, 1.0f}};

// The mission about to be played sets its time of day in its map ("light dusk").
bool AtDusk() {
    // An unknown level or a map that fails to load gives day; the error text is dropped here.
    const game::CampaignMission* mission = game::Campaign::Mission(game::Constants::selectedLevel);
    if (!mission) return false;
    std::string error;
    const std::optional<LevelMap> map = MapFiles::Load(mission->map, error);
    return map && map->Dusk();
}

// Sky, light and the ground beyond the level; shown by the manager before the first frame.
SceneObject& Environment(World& world) {
    const OutdoorLook& look = AtDusk() ? kDusk : kDay;
    look.Apply(world);
    SceneObject& environment = world.CreateObject("Environment");
    look.AddSun(world, &environment);
    SceneObject& ground = world.CreateObject("Ground", &environment);
    // Slightly below zero, so a floor laid at height 0 covers the ground instead of flickering
    // against it.
    ground.transform.SetPosition({0.0f, -0.25f, 0.0f});
    ground.transform.SetLocalScale({30.0f, 1.0f, 30.0f});
    engine::ModelBuilder::AddShape(
        ground, engine::Mesh::Plane(),
        std::make_shared<engine::Material>("Ground", glm::vec4{0.3f, 0.34f, 0.24f, 1.0f}))
        .SetStatic(true);
    environment.SetActive(false);
    return environment;
}

}  // namespace

void ChaptersScene::Build(World& world) {
    game::GameHooks::Register(world);
    SceneObject& environment = Environment(world);
    SceneObject* player = world.Instantiate(PlayerRig::kPath);
    world.CreateObject(framework::NpcRoster::kObjectName).AddComponent<framework::NpcRoster>();
    world.Instantiate(HudTemplate::kPath);
    if (player) HudTemplate::FitTouchControls(*player);

    SceneObject& canvas = MenuKit::Screen(world, nullptr, "MissionCanvas", "Untagged", 30);
    SceneObject& loading = MenuKit::LoadingPanel(world, canvas);

    SceneObject& managerObject = world.CreateObject("GameManager");
    managerObject.SetTag("GameManager");
    auto& manager = managerObject.AddComponent<game::GameManager>();
    manager.Environment = &environment;
    if (player) {
        // The camera has to be looked up now: the rig is still a child of the player but leaves
        // that hierarchy when the player starts. Passing true includes inactive objects in the
        // search.
        manager.Cam = player->GetComponentInChildren<engine::Camera>(true);
        manager.PlayerObj = player;
    }
    manager.loadingPanel = &loading;
    // Keeps the order of the campaign, so a level's index matches its mission's.
    for (const game::CampaignMission& mission : game::Campaign::kMissions)
        manager.Levels.emplace_back(mission.level);
    // The index is the kind of target, and the slot holds a template path, not an object.
    for (int kind = 0; kind < 4; ++kind) {
        manager.explodeables[static_cast<std::size_t>(kind)] = MissionTemplates::TargetPath(kind);
    }
}

}  // namespace content
