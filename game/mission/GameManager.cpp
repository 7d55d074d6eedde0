/*
 * Runs a mission from building its level to opening its end screen. Enabling builds the level when
 * the scene number asks for it and places the player; Start then presets the objectives that the
 * chapter does not use. Whoever changes an objective flag calls UpdateStatus, directly or through
 * ReportTo, and it starts the clear sequence once all four flags in Constants are true. FailMenu
 * starts the other ending. clearing_ and failing_ are set before their routines start, so only one
 * ending can run.
 */
#include "game/mission/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "framework/player/PlayerMotor.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"

namespace game {

namespace {

std::vector<engine::Handle<engine::SceneObject>> Handles(
    const std::vector<engine::SceneObject*>& objects) {
    return {objects.begin(), objects.end()};
}

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GameManager::OnCreate() {
    SetShown(PlayerObj, true);
    SetEnabled(true);
    FindWeaponImage();
}

void GameManager::OnEnable() {
    engine::Log::Info("scene {}", Constants::sceneToLoad);
    if (Constants::sceneToLoad == 1) BuildLevel();

    // Looked up after BuildLevel, so that a spawner brought in by the level template can be found.
    PlayerSpawner = GetWorld().FindWithTag("PlayerSpawner");
    if (PlayerObj && PlayerSpawner) {
        PlayerObj->transform.SetPosition(PlayerSpawner->transform.Position());
        PlayerObj->transform.SetRotation(PlayerSpawner->transform.Rotation());
        // The body and the look start from there too, not from where the rig was built.
        if (auto* motor = PlayerObj->GetComponent<framework::PlayerMotor>()) {
            // The motor takes only the heading, the spawner's turn about y, while the transform
            // above takes the full rotation.
            motor->Teleport(PlayerSpawner->transform.Position(),
                            PlayerSpawner->transform.EulerAngles().y);
        }
    }
    Player = GetWorld().FindWithTag("Player");
    EquipLoadout();
}

void GameManager::BuildLevel() {
    const int mission = Constants::selectedLevel;
    // Missions count from 1 and Levels from 0, so mission 3 uses Levels[2]. A number outside the
    // list leaves the scene without a level and without spawned targets.
    if (mission < 1 || mission > static_cast<int>(Levels.size())) {
        engine::Log::Warn("mission manager {}: no level template for mission {}", Object().Path(),
                          mission);
        return;
    }
    // At the template's own position and rotation.
    GetWorld().Instantiate(Levels[static_cast<std::size_t>(mission - 1)]);
    engine::Log::Info("Level Created");
    SpawnTargets("RocketSpawner", 0, "Rocket Spawner");
    SpawnTargets("25mmSpawner", 1, "25mm Spawner");
    SpawnTargets("RadarSpawner", 2, "Radar Spawner");
    SpawnTargets("TruckSpawner", 3, "spawning truck");
}

void GameManager::SpawnTargets(const char* spawnerTag, std::size_t kind, const char* logLine) {
    std::vector<engine::SceneObject*> spawners = GetWorld().FindAllWithTag(spawnerTag);
    if (spawners.empty()) return;
    engine::Log::Info("{}", logLine);
    // Each kind that has spawners replaces the list, so after BuildLevel it holds those of the
    // last kind found; a kind without spawners returns earlier and leaves it as it was.
    rockets = Handles(spawners);
    for (const auto& spawner : rockets) {
        if (!spawner) continue;
        GetWorld().Instantiate(explodeables[kind], spawner->transform.Position(),
                               spawner->transform.Rotation());
    }
}

void GameManager::Start() {
    Instance = this;
    FitScreen();
    // The picture index runs one behind the weapon index, and weapon 0 takes picture 10: weapon 1
    // shows picture 0, weapon 2 picture 1.
    ShowWeaponPicture(Constants::currentWeapon == 0 ? 10 : Constants::currentWeapon - 1);
    CountObjectives();
    Constants::pickableItems = Constants::kPickableItemsAtStart;

    SetShown(Environment, true);
    hudMenu = GetWorld().FindWithTag("HudMenu");

    // UpdateStatus needs all four flags, so the objectives a chapter lacks are marked as met here.
    // Chapter 1 leaves only the enemies to finish, chapter 2 adds the hostages, chapter 3 the
    // targets, and chapter 4 the pickups unless the mission presets them too. Any other chapter
    // number presets nothing.
    switch (Constants::chapterToLoad) {
        case 1:
            Constants::allPickupsCollected = true;
            Constants::allTargetsDestroyed = true;
            Constants::allHostagesSaved = true;
            break;
        case 2:
            Constants::allPickupsCollected = true;
            Constants::allTargetsDestroyed = true;
            break;
        case 3:
            Constants::allHostagesSaved = true;
            Constants::allPickupsCollected = true;
            break;
        case 4: {
            Constants::allTargetsDestroyed = true;
            const CampaignMission* mission = Campaign::Mission(Constants::selectedLevel);
            if (mission && mission->pickupsPreset) Constants::allPickupsCollected = true;
            break;
        }
        default:
            break;
    }
}

void GameManager::UpdateStatus() {
    // A mission ends once: a last objective met after the player fell (a grenade's late
    // blast) clears nothing.
    if (clearing_ || failing_) return;
    if (Constants::allEnemiesDead && Constants::allPickupsCollected &&
        Constants::allTargetsDestroyed && Constants::allHostagesSaved) {
        clearing_ = true;
        StartRoutine("ClearRoutine", ClearRoutine());
    }
}

engine::Routine GameManager::ClearRoutine() {
    // The player and the HUD stay during this wait, and isLevelClear is still unset; clearing_
    // alone tells FailMenu that the mission is already won.
    co_await engine::Wait::Seconds(kEndWaitSeconds);
    Constants::isLevelClear = true;
    DestroyCameraRig();
    RemovePlayer();
    HideEveryThing();
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    GetWorld().Instantiate("Menus/LevelClearMenu");
}

void GameManager::FailMenu() {
    // A second death (another hostage, the player during the hostage dialog) would stack a
    // second fail screen over the first; a death in the wait after the last objective (the
    // target's own blast) would stack one over the clear screen: that mission is won.
    if (failing_ || clearing_) return;
    failing_ = true;
    Constants::isGameOver = true;
    // The player goes at once, but the camera rig stays until FailRoutine's first wait is over, so
    // the scene is still seen in between.
    RemovePlayer();
    StartRoutine("FailRoutine", FailRoutine());
}

engine::Routine GameManager::FailRoutine() {
    // Hidden before the wait, unlike in ClearRoutine, where play goes on until the wait ends.
    HideEveryThing();
    co_await engine::Wait::Seconds(kEndWaitSeconds);
    DestroyCameraRig();
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    GetWorld().Instantiate("Menus/LevelFailMenu");
}

void GameManager::ReportTo(engine::World& world) {
    // Does nothing when no object has the tag or the tagged one lacks this component, so callers
    // need not check which mode is running.
    engine::SceneObject* object = world.FindWithTag("GameManager");
    if (GameManager* manager = object ? object->GetComponent<GameManager>() : nullptr)
        manager->UpdateStatus();
}

}  // namespace game
