#include "game/mission/GameManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "framework/player/PlayerMotor.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/AudioManager.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"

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
    engine::SceneObject* image = GetWorld().FindWithTag("WeaponImage");
    hudMenuWeaponImage = image ? image->GetComponent<engine::UiImage>() : nullptr;
}

void GameManager::OnEnable() {
    engine::Log::Info("scene {}", Constants::sceneToLoad);
    if (Constants::sceneToLoad == 1) BuildLevel();

    PlayerSpawner = GetWorld().FindWithTag("PlayerSpawner");
    if (PlayerObj && PlayerSpawner) {
        PlayerObj->transform.SetPosition(PlayerSpawner->transform.Position());
        PlayerObj->transform.SetRotation(PlayerSpawner->transform.Rotation());
        // The body and the look start from there too, not from where the rig was built.
        if (auto* motor = PlayerObj->GetComponent<framework::PlayerMotor>()) {
            motor->Teleport(PlayerSpawner->transform.Position(),
                            PlayerSpawner->transform.EulerAngles().y);
        }
    }
    Player = GetWorld().FindWithTag("Player");
    EquipLoadout();
}

void GameManager::BuildLevel() {
    const int mission = Constants::selectedLevel;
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
    rockets = Handles(spawners);
    for (const auto& spawner : rockets) {
        if (!spawner) continue;
        GetWorld().Instantiate(explodeables[kind], spawner->transform.Position(),
                               spawner->transform.Rotation());
    }
}

void GameManager::EquipLoadout() {
    engine::SceneObject* holder = GetWorld().Find("FPS Weapons");
    auto* weapons = holder ? holder->GetComponent<framework::PlayerWeaponSet>() : nullptr;
    if (!weapons) {
        engine::Log::Warn("mission manager {}: no weapon set on \"FPS Weapons\"; no loadout",
                          Object().Path());
        return;
    }
    // The loadout comes from the store, never from the shared state: what the armory
    // stored is what the player carries.
    const engine::SettingsStore& store = ProgressStore::Of(*this);
    const int primary = store.GetInt(ProgressKeys::PrimaryWeaponIndex, 0);
    const int secondary = store.GetInt(ProgressKeys::SecondaryWeaponIndex, 0);
    if (framework::WeaponHandler* grenade =
            weapons->HandlerAt(framework::PlayerWeaponSet::kGrenade)) {
        grenade->ammo = store.GetInt(ProgressKeys::TotalGranades, 0);
    }
    Constants::currentWeapon = primary;
    for (int index : {primary, secondary}) {
        if (framework::WeaponHandler* gun = weapons->HandlerAt(index)) gun->haveWeapon = true;
    }
    weapons->firstWeapon = primary;
}

void GameManager::Start() {
    Instance = this;
    if (auto* renderer = GetWorld().System<engine::Renderer>()) {
        // A phone runs full screen; a desktop window keeps the size its player chose.
        if (renderer->GetWindow().IsFullscreen()) renderer->GetWindow().SetResolution(xx, yy, true);
    }
    if (engine::Camera* camera = Cam.Get()) camera->SetAspect(16.0f / 9.0f);
    agents = Handles(GetWorld().FindAllWithTag("Flesh"));
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->SetBgMusicVolume(SoundNames::MainMenu, kMenuMusicVolume);
    ShowWeaponPicture(Constants::currentWeapon == 0 ? 10 : Constants::currentWeapon - 1);

    targetsToDestroy = Handles(GetWorld().FindAllWithTag("Explodeable"));
    const std::vector<engine::SceneObject*> npcs = GetWorld().FindAllWithTag("npcMove");
    if (!npcs.empty()) hostages = Handles(npcs);

    Constants::allEnemiesDead = false;
    Constants::allTargetsDestroyed = false;
    Constants::allPickupsCollected = false;
    Constants::allHostagesSaved = false;
    Constants::pickableItems = Constants::kPickableItemsAtStart;
    Constants::enemiesLeft = static_cast<int>(agents.size());
    Constants::targetsToDestroy = static_cast<int>(targetsToDestroy.size());
    // A level without hostages keeps the last count; nothing reads it there.
    if (!npcs.empty()) Constants::hostagesLeft = static_cast<int>(hostages.size());

    SetShown(Environment, true);
    hudMenu = GetWorld().FindWithTag("HudMenu");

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
    if (clearing_) return;
    if (Constants::allEnemiesDead && Constants::allPickupsCollected &&
        Constants::allTargetsDestroyed && Constants::allHostagesSaved) {
        clearing_ = true;
        StartRoutine("ClearRoutine", ClearRoutine());
    }
}

engine::Routine GameManager::ClearRoutine() {
    co_await engine::Wait::Seconds(kEndWaitSeconds);
    Constants::isLevelClear = true;
    GetWorld().Destroy(GetWorld().FindWithTag("gun"));
    DestroyCameraRig();
    RemovePlayerModels();
    SetShown(Player, false);
    HideEveryThing();
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    GetWorld().Instantiate("Menus/LevelClearMenu");
}

void GameManager::FailMenu() {
    // A second death (another hostage, the player during the hostage dialog) would stack a
    // second fail screen over the first.
    if (failing_) return;
    failing_ = true;
    Constants::isGameOver = true;
    GetWorld().Destroy(GetWorld().FindWithTag("gun"));
    RemovePlayerModels();
    SetShown(Player, false);
    StartRoutine("FailRoutine", FailRoutine());
}

engine::Routine GameManager::FailRoutine() {
    HideEveryThing();
    co_await engine::Wait::Seconds(kEndWaitSeconds);
    DestroyCameraRig();
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    GetWorld().Instantiate("Menus/LevelFailMenu");
}

void GameManager::HideEveryThing() {
    if (hudMenu && hudMenu->ActiveSelf()) hudMenu->SetActive(false);
}

void GameManager::ShowEveryThing() {
    if (hudMenu && !hudMenu->ActiveSelf()) hudMenu->SetActive(true);
}

void GameManager::UpdateGunStatus() {
    ShowWeaponPicture(Constants::currentWeapon - 1);
}

void GameManager::ShowWeaponPicture(int pictureIndex) {
    engine::UiImage* image = hudMenuWeaponImage.Get();
    if (!image) return;
    // The grenade (12) and no weapon (0) have no picture, nor has a slot the mode menu left
    // empty: the image shows none (an image without a sprite would show a flat box).
    engine::Sprite picture;
    if (pictureIndex >= 0 && pictureIndex < static_cast<int>(Constants::gunsImagesArray.size()))
        picture = Constants::gunsImagesArray[static_cast<std::size_t>(pictureIndex)];
    image->SetEnabled(picture.IsSet());
    image->SetSprite(std::move(picture));
}

void GameManager::RemovePlayerModels() {
    GetWorld().Destroy(GetWorld().Find("Player Character Model"));
    GetWorld().Destroy(GetWorld().Find("Player Character Model(Clone)"));
}

void GameManager::DestroyCameraRig() {
    engine::SceneObject* camera = GetWorld().FindWithTag("MainCamera");
    if (camera && camera->Parent()) GetWorld().Destroy(camera->Parent());
}

void GameManager::ReportTo(engine::World& world) {
    engine::SceneObject* object = world.FindWithTag("GameManager");
    if (GameManager* manager = object ? object->GetComponent<GameManager>() : nullptr)
        manager->UpdateStatus();
}

}  // namespace game
