#include "content/missions/MissionTemplates.h"

#include <fmt/format.h>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/levels/LevelBuilder.h"
#include "content/levels/MapFiles.h"
#include "content/missions/PropModels.h"
#include "content/npc/SoldierTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/npc/PatrolRoute.h"
#include "framework/npc/SoldierDifficulty.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/services/MinimapMarker.h"
#include "game/core/Campaign.h"
#include "game/mission/PickupItem.h"
#include "game/npc/EnemyCharacterController.h"
#include "game/npc/Patrol_Node.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::World;

constexpr int kNpcLayer = 13;

struct Target {
    const char* path;
    const char* name;
    void (*model)(SceneObject&);
    glm::vec3 size;  // of its collider, standing on the ground
};
const std::array<Target, 4> kTargets = {{
    {"Targets/Rocket", "Rocket Launcher", &PropModels::RocketLauncher, {2.2f, 2.4f, 3.0f}},
    {"Targets/25mm", "25mm Gun", &PropModels::AntiAirGun, {2.0f, 2.2f, 2.4f}},
    {"Targets/Radar", "Radar", &PropModels::Radar, {2.0f, 4.0f, 2.0f}},
    {"Targets/Truck", "Truck", &PropModels::Truck, {2.4f, 2.6f, 5.5f}},
}};

SceneObject& BuildTarget(World& world, SceneObject* parent, const Target& target) {
    SceneObject& root = world.CreateObject(target.name, parent);
    root.SetTag("Explodeable");
    target.model(root);
    root.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Target;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = target.size;
    box.center = {0.0f, target.size.y * 0.5f, 0.0f};
    return root;
}

// Instances of the collectible templates carry the names the pickup objective counts.
struct Collectible {
    const char* path;
    const char* instanceName;
    void (*model)(SceneObject&);
};
const std::array<Collectible, 3> kCollectibles = {{
    {"Pickups/Birefcase Silver", "Birefcase Silver(Clone)", &PropModels::Briefcase},
    {"Pickups/File", "File(Clone)", &PropModels::File},
    {"Pickups/Newspaper", "Newspaper(Clone)", &PropModels::Newspaper},
}};

SceneObject& BuildCollectible(World& world, SceneObject* parent, const Collectible& item) {
    SceneObject& root = world.CreateObject(item.instanceName, parent);
    item.model(root);
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.0f;
    trigger.center = {0.0f, 0.5f, 0.0f};
    root.AddComponent<game::PickupItem>();
    root.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Pickup;
    return root;
}

constexpr const char* kDroppedRifle = "Props/Dropped Rifle";

// The map's difficulty (1-5) picks how well its soldiers fight.
framework::SoldierDifficulty DifficultyOf(int level) {
    switch (level) {
        case 1:
            return framework::SoldierDifficulty::Recruit();
        case 2:
            return framework::SoldierDifficulty::Regular();
        case 3:
            return framework::SoldierDifficulty::Veteran();
        default:
            break;
    }
    framework::SoldierDifficulty elite = framework::SoldierDifficulty::Elite();
    if (level >= 5) elite.health *= 1.25f;
    return elite;
}

// One route per letter, shared by the soldiers that walk it: its points, in order, are
// patrol nodes under it.
framework::PatrolRoute& RouteOf(World& world, SceneObject& level, const SoldierSpawn& spawn) {
    const std::string name = std::string("Route ") + spawn.route;
    if (SceneObject* existing = level.FindChild(name)) {
        if (auto* route = existing->GetComponent<framework::PatrolRoute>()) return *route;
    }
    SceneObject& root = world.CreateObject(name, &level);
    int n = 0;
    for (const glm::vec3& point : spawn.waypoints) {
        SceneObject& node = world.CreateObject("Patrol Node " + std::to_string(++n), &root);
        node.transform.SetPosition(point);
        node.AddComponent<game::Patrol_Node>();
    }
    return root.AddComponent<framework::PatrolRoute>();  // takes its children when created
}

void Soldier(World& world, SceneObject& level, const SoldierSpawn& spawn) {
    SceneObject& soldier =
        SoldierTemplates::Build(world, &level, DifficultyOf(spawn.difficulty), false);
    soldier.SetName(spawn.guard ? "Guard" : "Soldier");
    soldier.transform.SetPosition(spawn.position);
    soldier.transform.SetEulerAngles({0.0f, spawn.yaw, 0.0f});
    auto* agent = soldier.GetComponent<framework::TacticalAgent>();
    if (agent) {
        agent->standWatch = spawn.guard;
        if (!spawn.guard && !spawn.waypoints.empty())
            agent->patrolRoute = &RouteOf(world, level, spawn);
    }
    // The rifle falls where the soldier held it.
    auto& drop = soldier.AddComponent<game::EnemyCharacterController>();
    drop.gunItem = kDroppedRifle;
    drop.gunObj = soldier.FindChild("Model/Gun");
}

SceneObject& BuildDroppedRifle(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("Dropped Rifle", parent);
    PropModels::DroppedRifle(root);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = {0.08f, 0.2f, 0.9f};
    root.AddComponent<engine::RigidBody>().mass = 3.5f;
    return root;
}

void StandInHostage(World& world, SceneObject& level, const MapPlacement& at) {
    SceneObject& hostage = world.CreateObject("Hostage", &level);
    hostage.SetTag("npcMove");
    hostage.SetLayer(kNpcLayer);
    hostage.transform.SetPosition(at.position);
    PropModels::Figure(hostage, {0.75f, 0.45f, 0.2f, 1.0f}, false);
    hostage.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Hostage;
    auto& body = hostage.AddComponent<engine::CapsuleCollider>();
    body.radius = 0.35f;
    body.height = 1.8f;
    body.center = {0.0f, 0.9f, 0.0f};
}

void RescueGoal(World& world, SceneObject& level, const MapPlacement& at) {
    SceneObject& goal = world.CreateObject("RescueGoal", &level);
    goal.transform.SetPosition(at.position);
}

void Pickup(World& world, SceneObject& level, const MapPlacement& at) {
    const char* path = at.kind == MapKind::Briefcase ? kCollectibles[0].path
                       : at.kind == MapKind::File    ? kCollectibles[1].path
                                                     : kCollectibles[2].path;
    world.Instantiate(path, at.position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &level);
}

LevelKit Kit() {
    LevelKit kit;
    kit.soldier = &Soldier;
    kit.hostage = &StandInHostage;
    kit.rescueGoal = &RescueGoal;
    kit.pickup = &Pickup;
    return kit;
}

// A map that does not load still gives a level the mission can start in: a floor and
// the player spawner, so the player is not left in the void.
SceneObject& FallbackLevel(World& world, SceneObject* parent, int mission) {
    std::string error;
    std::optional<LevelMap> map =
        LevelMap::Parse("name Fallback\nmap\n#####\n#.P.#\n#####\nend\n",
                        fmt::format("fallback for mission {}", mission), error);
    return LevelBuilder::Build(world, parent, *map, Kit());
}

}  // namespace

std::string MissionTemplates::TargetPath(int kind) {
    return kind >= 0 && kind < static_cast<int>(kTargets.size())
               ? kTargets[static_cast<std::size_t>(kind)].path
               : std::string();
}

void MissionTemplates::Register(World& world) {
    for (const Target& target : kTargets) {
        world.templates.Register(target.path,
                                 [&target](World& w, SceneObject* parent) -> SceneObject& {
                                     return BuildTarget(w, parent, target);
                                 });
    }
    world.templates.Register(kDroppedRifle, &BuildDroppedRifle);
    for (const Collectible& item : kCollectibles) {
        world.templates.Register(item.path, [&item](World& w, SceneObject* parent) -> SceneObject& {
            return BuildCollectible(w, parent, item);
        });
    }
    for (const game::CampaignMission& row : game::Campaign::kMissions) {
        const int mission = row.number;
        std::string error;
        std::optional<LevelMap> loaded = MapFiles::Load(row.map, error);
        if (!loaded) engine::Log::Error("mission {}: {}; it gets an empty yard", mission, error);
        auto map = loaded ? std::make_shared<const LevelMap>(std::move(*loaded)) : nullptr;
        // The level object is named after its template's last part ("Mission07").
        const std::string_view path = row.level;
        std::string name(path.substr(path.rfind('/') + 1));
        world.templates.Register(
            std::string(path), [map, mission, name](World& w, SceneObject* parent) -> SceneObject& {
                if (!map) return FallbackLevel(w, parent, mission);
                SceneObject& level = LevelBuilder::Build(w, parent, *map, Kit());
                level.SetName(name);
                return level;
            });
    }
}

}  // namespace content
