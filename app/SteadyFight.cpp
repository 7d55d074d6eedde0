/*
 * Loads a mission, puts the autoplay pilot in it and keeps both sides of the fight alive frame
 * after frame. The constructor does the setup in a fixed order: stored weapon and shared mission
 * state first, then the scene that is loaded from them, then the pilot, and last the handles to
 * the player, weapons, soldiers and guns, which exist only once the scene does. Step refills
 * health and ammunition through those handles and then advances the world; Read counts through the
 * same handles.
 */
#include "app/SteadyFight.h"

#include <fmt/format.h>

#include <string>

#include "app/AutoplayBot.h"
#include "app/AutoplayPilot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshRenderer.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"

namespace app {

namespace {

// Beyond the player camera's far plane (600 m) from anywhere in a level.
constexpr float kCopySpacing = 2500.0f;

// The drawn static blocks of a level: its merged surfaces and crates under "Geometry".
void CopyBlocks(engine::World& world, const engine::SceneObject& from, engine::SceneObject& to,
                glm::vec3 offset, int& made) {
    // Looks at direct children only, and those without a MeshRenderer are passed over, so `made`
    // counts the drawn copies. It is added to, not reset, which lets CopyProps sum it over several
    // roots.
    for (const engine::SceneObject* block : from.Children()) {
        const auto* renderer = block->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        engine::SceneObject& copy = world.CreateObject(block->Name(), &to);
        copy.transform.SetPosition(block->transform.Position() + offset);
        copy.transform.SetRotation(block->transform.Rotation());
        copy.transform.SetLocalScale(block->transform.LocalScale());
        if (const auto* box = block->GetComponent<engine::BoxCollider>()) {
            auto& collider = copy.AddComponent<engine::BoxCollider>();
            collider.size = box->size;
            collider.center = box->center;
            collider.SetStatic(box->IsStatic());
        }
        // The copy is given the source's own mesh and material, so further copies add objects and
        // not new geometry.
        copy.AddComponent<engine::MeshRenderer>(renderer->GetMesh(), renderer->GetMaterial())
            .SetStatic(renderer->IsStatic());
        ++made;
    }
}

}  // namespace

SteadyFight::SteadyFight(engine::World& world, const Options& options) : world_(world) {
    // A first run's loadout: the pistol in hand, as the armory leaves it.
    if (auto* store = world.System<engine::SettingsStore>()) {
        // A missing or zero index becomes 1; a weapon already chosen, say index 3, is kept.
        if (store->GetInt(game::ProgressKeys::PrimaryWeaponIndex, 0) <= 0)
            store->SetInt(game::ProgressKeys::PrimaryWeaponIndex, 1);
    }
    ChooseMission(options.mission);
    world.LoadSceneNow(1);
    if (options.propCopies > 1) CopyProps(world, options.mission, options.propCopies);

    // A stream without a buffer discards what is written to it. It is static so that a reference
    // kept after this constructor returns still points at a live stream.
    static std::ostream nowhere(nullptr);
    AutoplayBot::StartPilot(world, options.report ? *options.report : nowhere);
    pilot_ = world.FindObjectOfType<AutoplayPilot>(true);
    // Clearing the callback as well spares the pilot from building lines that nobody reads.
    if (!options.report && pilot_) pilot_->report = nullptr;

    if (engine::SceneObject* player = world.FindWithTag("Player"))
        player_ = player->GetComponent<framework::PlayerVitals>();
    if (engine::SceneObject* holder = world.Find("FPS Weapons"))
        weapons_ = holder->GetComponent<framework::PlayerWeaponSet>();
    for (framework::TacticalAgent* agent : world.FindObjectsOfType<framework::TacticalAgent>()) {
        // Agents of faction 1 are left out, along with their guns, so they are neither healed nor
        // counted. The list is taken once: agents that appear later are not in it.
        if (agent->factionNum == 1) continue;
        soldiers_.emplace_back(agent);
        for (framework::NpcGun* gun : agent->Object().GetComponentsInChildren<framework::NpcGun>())
            guns_.emplace_back(gun);
    }
}

// Must run before the scene is loaded. The reset comes first because it would otherwise wipe the
// choices made below it.
void SteadyFight::ChooseMission(int mission) {
    game::Constants::ResetForNewRun();
    game::Constants::sceneToLoad = 1;
    game::Constants::selectedMode = 1;
    game::Constants::chapterToLoad = game::Campaign::ChapterOf(mission);
    game::Constants::selectedLevel = mission;
}

// Mission 5 looks for "Mission05/Geometry"; a level without it yields 0. With `copies` 3 the loop
// runs for 1 and 2, placing copies 2500 and 5000 units along x; with 1 or less it makes none.
int SteadyFight::CopyProps(engine::World& world, int mission, int copies) {
    const std::string level = fmt::format("Mission{:02d}", mission);
    engine::SceneObject* geometry = world.Find(level + "/Geometry");
    if (!geometry) return 0;
    int made = 0;
    engine::World::Batch batch(world);
    for (int i = 1; i < copies; ++i) {
        engine::SceneObject& root = world.CreateObject(fmt::format("{} copy {}", level, i));
        CopyBlocks(world, *geometry, root, glm::vec3(kCopySpacing * static_cast<float>(i), 0, 0),
                   made);
    }
    return made;
}

// The dead are left dead, so a player or soldier killed within a single frame stays down and Read
// shows it.
void SteadyFight::KeepGoing() {
    if (framework::PlayerVitals* vitals = player_.Get()) {
        if (!vitals->dead) vitals->hitPoints = vitals->maxHitPoints;
    }
    if (framework::PlayerWeaponSet* weapons = weapons_.Get()) {
        framework::WeaponHandler* gun = weapons->CurrentWeaponHandler();
        // Refilled only once the count falls below one clip: with 30 to a clip, 30 is left alone
        // and 29 becomes 150. The gun therefore still fires and reloads between refills.
        if (gun && gun->kind == framework::WeaponHandler::Kind::Gun &&
            gun->ammo < gun->bulletsPerClip)
            gun->ammo = gun->bulletsPerClip * 5;
    }
    for (const auto& handle : soldiers_) {
        if (framework::TacticalAgent* soldier = handle.Get(); soldier && !soldier->IsDead())
            soldier->health = soldier->MaxHealth();
    }
}

void SteadyFight::Step(float dt) {
    KeepGoing();
    world_.Step(dt);
}

// Called after Step, it sees the damage of the frame just run, before the next refill.
SteadyFight::Status SteadyFight::Read() const {
    Status status;
    const framework::PlayerVitals* vitals = player_.Get();
    status.playerAlive = vitals && !vitals->dead && world_.FindWithTag("Player");
    status.soldiers = static_cast<int>(soldiers_.size());
    for (const auto& handle : soldiers_) {
        if (const framework::TacticalAgent* soldier = handle.Get(); soldier && !soldier->IsDead())
            ++status.soldiersAlive;
    }
    for (const auto& gun : guns_) {
        // A gun whose handle has gone empty is skipped, and its earlier shots drop out of the sum.
        if (gun) status.soldierShots += gun->ShotsFired();
    }
    if (const AutoplayPilot* pilot = pilot_.Get()) status.playerShots = pilot->ShotsFired();
    return status;
}

}  // namespace app
