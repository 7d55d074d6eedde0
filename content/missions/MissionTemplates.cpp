/*
 * Builds mission levels by giving LevelBuilder a kit of callbacks, one for each thing a map can
 * place, and registers the templates that use them. Register reads the campaign's maps up front;
 * each level template keeps its parsed map and builds a new level from it whenever it is
 * instantiated. The callbacks hold no state of their own: soldiers that share a route and triggers
 * that form a chain find each other by object name under the level. Those names, and the order in
 * which a chain's hostages are built, are therefore part of how a level works.
 */
#include "content/missions/MissionTemplates.h"

#include <fmt/format.h>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/effects/EffectTemplates.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/MapFiles.h"
#include "content/missions/PropModels.h"
#include "content/missions/TargetTemplates.h"
#include "content/npc/HostageTemplate.h"
#include "content/npc/SoldierTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/npc/PatrolRoute.h"
#include "framework/npc/SoldierDifficulty.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/services/MinimapMarker.h"
#include "game/core/Campaign.h"
#include "game/core/DifficultySetting.h"
#include "game/mission/MoveTrigger.h"
#include "game/mission/PickupItem.h"
#include "game/npc/AI.h"
#include "game/npc/EnemyCharacterController.h"
#include "game/npc/Patrol_Node.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::World;

// How near the player must come to a hostage to free it, metres.
constexpr float kRescueReach = 2.2f;

// Instances of the collectible templates carry the names the pickup objective counts.
struct Collectible {
    // The key the template is registered under, and the one Pickup instantiates by.
    const char* path;
    const char* instanceName;
    void (*model)(SceneObject&);
};
// Pickup selects rows by index (0 briefcase, 1 file, 2 newspaper), so a reordered table would
// place the wrong item. The registered builders also keep references to these rows, which works
// because the table lives as long as the program.
const std::array<Collectible, 3> kCollectibles = {{
    {"Pickups/Birefcase Silver", "Birefcase Silver(Clone)", &PropModels::Briefcase},
    {"Pickups/File", "File(Clone)", &PropModels::File},
    {"Pickups/Newspaper", "Newspaper(Clone)", &PropModels::Newspaper},
}};

// The trigger sphere is centred half a metre up with a radius of 1, so it reaches from 0.5 below
// the item's origin to 1.5 above it. Being a trigger, it reports the player without blocking the
// way.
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

constexpr const char* kDroppedRifle = MissionTemplates::kDroppedRifle;

// The map's difficulty (1-5) picks how well its soldiers fight.
framework::SoldierDifficulty DifficultyOf(int level) {
    // Levels 1 to 3 have presets of their own; any other number, even 0 or a negative one, falls
    // through to elite. From 5 up the elite's health grows by a quarter, so a preset of 200 would
    // become 250.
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
    // The letter alone identifies a route: 'B' gives "Route B". The first soldier with that letter
    // creates the nodes from its own waypoints; for later soldiers the existing route is returned
    // and their waypoints are not read.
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

// The map's difficulty picks the preset first, then DifficultySetting adjusts it, and the result
// goes into the build.
void Soldier(World& world, SceneObject& level, const SoldierSpawn& spawn) {
    SceneObject& soldier = SoldierTemplates::Build(
        world, &level, game::DifficultySetting::Apply(DifficultyOf(spawn.difficulty), world),
        false);
    soldier.SetName(spawn.guard ? "Guard" : "Soldier");
    soldier.transform.SetPosition(spawn.position);
    soldier.transform.SetEulerAngles({0.0f, spawn.yaw, 0.0f});
    // A guard stands watch and gets no route even if its spawn has waypoints. A soldier that is no
    // guard and has no waypoints gets neither.
    auto* agent = soldier.GetComponent<framework::TacticalAgent>();
    if (agent) {
        agent->standWatch = spawn.guard;
        if (!spawn.guard && !spawn.waypoints.empty())
            agent->patrolRoute = &RouteOf(world, level, spawn);
    }
    // The rifle falls where the soldier held it.
    auto& drop = soldier.AddComponent<game::EnemyCharacterController>();
    // This is a template key, so Register must have added the rifle's template before a soldier
    // can drop one.
    drop.gunItem = kDroppedRifle;
    drop.gunObj = soldier.FindChild("Model/Gun");
}

// The collider is a single box 0.9 long on Z, the axis the rifle model lies along, and the rigid
// body lets the rifle fall and come to rest.
SceneObject& BuildDroppedRifle(World& world, SceneObject* parent) {
    SceneObject& root = world.CreateObject("Dropped Rifle", parent);
    PropModels::DroppedRifle(root);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = {0.08f, 0.2f, 0.9f};
    root.AddComponent<engine::RigidBody>().mass = 3.5f;
    return root;
}

// The extraction point hostages are led to: marked on the ground and on the minimap.
engine::SceneObject* RescueGoal(World& world, SceneObject& level, const MapPlacement& at) {
    // The returned object is what a hostage's spawn needs as its goal, so goals have to exist
    // before the hostages that are sent to them.
    SceneObject& goal = world.CreateObject("RescueGoal", &level);
    goal.transform.SetPosition(at.position);
    PropModels::ExtractionPoint(goal);
    auto& marker = goal.AddComponent<framework::MinimapMarker>();
    marker.kind = framework::MinimapMarker::Kind::Goal;
    marker.size = 1.5f;
    return &goal;
}

// Used both to name a trigger and to find the previous one in its chain, so the two uses must
// agree. Chain C with index 1 gives "Rescue Trigger C1"; without a chain the cell names the
// trigger and the index is ignored.
std::string TriggerName(const HostageSpawn& spawn, int index) {
    return spawn.chain ? fmt::format("Rescue Trigger {}{}", spawn.chain, index)
                       : fmt::format("Rescue Trigger ({}, {})", spawn.column, spawn.row);
}

// A hostage and the trigger around it that sends it to its goal. A chain's later triggers
// wait for the one before.
void Hostage(World& world, SceneObject& level, const HostageSpawn& spawn) {
    // The last argument comes from the cell, so a hostage gets the same number each time the map
    // is built: column 4, row 2 gives 34. It is not unique: (3, 0) and (0, 7) both give 21.
    SceneObject& hostage = HostageTemplate::Build(world, &level, spawn.column * 7 + spawn.row * 3);
    hostage.transform.SetPosition(spawn.position);
    hostage.transform.SetEulerAngles({0.0f, spawn.yaw, 0.0f});

    // The zone is a child of the level, not of the hostage, so it stays at the spawn point when
    // the hostage walks away.
    SceneObject& zone = world.CreateObject(TriggerName(spawn, spawn.chainIndex), &level);
    zone.SetLayer(engine::Layers::kIgnoreRaycast);  // no shot, sight or use ray stops on it
    zone.transform.SetPosition(spawn.position);
    auto& volume = zone.AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = kRescueReach;
    // Raised to about body height. At floor level the sphere is therefore a little narrower than
    // its radius: sqrt(2.2² - 1²), about 1.96 metres.
    volume.center = {0.0f, 1.0f, 0.0f};
    auto& trigger = zone.AddComponent<game::MoveTrigger>();
    trigger.npcToMove = hostage.GetComponent<game::AI>();
    trigger.movePosition = spawn.goal;
    trigger.runToGoal = spawn.run;
    trigger.isStartingTrigger = spawn.chainIndex == 0;
    trigger.followVol = 0.8f;
    // Without an audio system, or when a clip is not found, the list just stays shorter or empty;
    // the rescue itself does not depend on it.
    if (auto* audio = world.System<engine::AudioSystem>()) {
        for (const char* line : {"voice_thanks_1", "voice_thanks_2"}) {
            if (auto clip = audio->Clips().Find(line))
                trigger.followSnds.push_back(std::move(clip));
        }
    }
    // Only a warning: the hostage and its trigger stay in the level, with a null goal.
    if (!spawn.goal)
        engine::Log::Warn("{}: hostage at cell ({}, {}) has no rescue goal", level.Name(),
                          spawn.column, spawn.row);
    // The link is made from the later trigger back to the earlier one, so a chain must be built in
    // rising index order: index 2 looks for the trigger of index 1. If that one is not there yet,
    // no link is made.
    if (spawn.chainIndex > 0) {
        SceneObject* before = level.FindChild(TriggerName(spawn, spawn.chainIndex - 1));
        if (auto* previous = before ? before->GetComponent<game::MoveTrigger>() : nullptr)
            previous->nextMoveTrigger = &trigger;
    }
}

// Any kind other than briefcase or file becomes a newspaper.
void Pickup(World& world, SceneObject& level, const MapPlacement& at) {
    const char* path = at.kind == MapKind::Briefcase ? kCollectibles[0].path
                       : at.kind == MapKind::File    ? kCollectibles[1].path
                                                     : kCollectibles[2].path;
    // glm's quaternion constructor takes w first, so this is the identity: no rotation.
    world.Instantiate(path, at.position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &level);
}

// Any kind other than a barrel becomes an ammo crate.
void ExplosiveProp(World& world, SceneObject& level, const MapPlacement& at) {
    const char* path =
        at.kind == MapKind::Barrel ? EffectTemplates::kBarrel : EffectTemplates::kAmmoCrate;
    world.Instantiate(path, at.position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &level);
}

LevelKit Kit() {
    LevelKit kit;
    kit.soldier = &Soldier;
    kit.hostage = &Hostage;
    kit.rescueGoal = &RescueGoal;
    kit.pickup = &Pickup;
    kit.explosive = &ExplosiveProp;
    return kit;
}

// A map that does not load still gives a level the mission can start in: a floor and
// the player spawner, so the player is not left in the void.
SceneObject& FallbackLevel(World& world, SceneObject* parent, int mission) {
    // The text must stay valid for Parse, because the result is used directly. The mission number
    // appears only in the source label passed along with it.
    std::string error;
    std::optional<LevelMap> map =
        LevelMap::Parse("name Fallback\nmap\n#####\n#.P.#\n#####\nend\n",
                        fmt::format("fallback for mission {}", mission), error);
    return LevelBuilder::Build(world, parent, *map, Kit());
}

}  // namespace

SceneObject& MissionTemplates::BuildLevel(World& world, SceneObject* parent, const LevelMap& map) {
    return LevelBuilder::Build(world, parent, map, Kit());
}

std::string MissionTemplates::TargetPath(int kind) {
    return TargetTemplates::Path(kind);
}

void MissionTemplates::Register(World& world) {
    TargetTemplates::Register(world);
    world.templates.Register(kDroppedRifle, &BuildDroppedRifle);
    // Capturing the row by reference is sound because it refers to the static table's element, not
    // to a loop copy.
    for (const Collectible& item : kCollectibles) {
        world.templates.Register(item.path, [&item](World& w, SceneObject* parent) -> SceneObject& {
            return BuildCollectible(w, parent, item);
        });
    }
    for (const game::CampaignMission& row : game::Campaign::kMissions) {
        const int mission = row.number;
        std::string error;
        // Maps are read here, not when a mission starts, so a bad map is logged at registration.
        // Its template is registered all the same and builds the fallback.
        std::optional<LevelMap> loaded = MapFiles::Load(row.map, error);
        if (!loaded) engine::Log::Error("mission {}: {}; it gets an empty yard", mission, error);
        // The shared pointer lets copies of the callable use one parsed map, which nobody can
        // change. Null marks a map that failed to load.
        auto map = loaded ? std::make_shared<const LevelMap>(std::move(*loaded)) : nullptr;
        // The level object is named after its template's last part ("Mission07").
        const std::string_view path = row.level;
        // For "Levels/Mission07" the slash is at 6, so the name starts at 7. Without a slash, npos
        // + 1 wraps to 0 and the whole path is the name.
        std::string name(path.substr(path.rfind('/') + 1));
        world.templates.Register(
            std::string(path), [map, mission, name](World& w, SceneObject* parent) -> SceneObject& {
                if (!map) return FallbackLevel(w, parent, mission);
                SceneObject& level = BuildLevel(w, parent, *map);
                level.SetName(name);
                return level;
            });
    }
}

}  // namespace content
