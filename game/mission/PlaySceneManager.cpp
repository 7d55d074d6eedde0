#include "game/mission/PlaySceneManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/core/AudioManager.h"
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

}  // namespace

PlaySceneManager* PlaySceneManager::Running(const engine::World& world) {
    const char* tag = Constants::sceneToLoad == 1   ? "GameManager"
                      : Constants::sceneToLoad == 2 ? "GameManagerSurvival"
                      : Constants::sceneToLoad == 3 ? "StoryManager"
                                                    : nullptr;
    engine::SceneObject* object = tag ? world.FindWithTag(tag) : nullptr;
    return object ? object->GetComponent<PlaySceneManager>() : nullptr;
}

void PlaySceneManager::HideEveryThing() {
    if (hudMenu && hudMenu->ActiveSelf()) hudMenu->SetActive(false);
}

void PlaySceneManager::ShowEveryThing() {
    if (hudMenu && !hudMenu->ActiveSelf()) hudMenu->SetActive(true);
}

void PlaySceneManager::UpdateGunStatus() {
    ShowWeaponPicture(Constants::currentWeapon - 1);
}

void PlaySceneManager::FindWeaponImage() {
    engine::SceneObject* image = GetWorld().FindWithTag("WeaponImage");
    hudMenuWeaponImage = image ? image->GetComponent<engine::UiImage>() : nullptr;
}

void PlaySceneManager::EquipLoadout() {
    engine::SceneObject* holder = GetWorld().Find("FPS Weapons");
    auto* weapons = holder ? holder->GetComponent<framework::PlayerWeaponSet>() : nullptr;
    if (!weapons) {
        engine::Log::Warn("scene manager {}: no weapon set on \"FPS Weapons\"; no loadout",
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
    // An index the weapon order lacks (-1: no secondary chosen) marks nothing.
    for (int index : {primary, secondary}) {
        if (framework::WeaponHandler* gun = weapons->HandlerAt(index)) gun->haveWeapon = true;
    }
    weapons->firstWeapon = primary;
}

void PlaySceneManager::FitScreen() {
    if (auto* renderer = GetWorld().System<engine::Renderer>()) {
        // A phone runs full screen; a desktop window keeps the size its player chose.
        if (renderer->GetWindow().IsFullscreen()) renderer->GetWindow().SetResolution(xx, yy, true);
    }
    // The view fills the screen at any aspect: the vertical field of view is kept and a wider
    // phone sees more to the sides, never black bars.
    if (engine::Camera* camera = Cam.Get()) camera->ResetAspect();
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->SetBgMusicVolume(SoundNames::MainMenu, kMenuMusicVolume);
}

void PlaySceneManager::CountObjectives() {
    agents = Handles(GetWorld().FindAllWithTag("Flesh"));
    targetsToDestroy = Handles(GetWorld().FindAllWithTag("Explodeable"));
    const std::vector<engine::SceneObject*> npcs = GetWorld().FindAllWithTag("npcMove");
    if (!npcs.empty()) hostages = Handles(npcs);

    Constants::allEnemiesDead = false;
    Constants::allTargetsDestroyed = false;
    Constants::allPickupsCollected = false;
    Constants::allHostagesSaved = false;
    Constants::enemiesLeft = static_cast<int>(agents.size());
    Constants::targetsToDestroy = static_cast<int>(targetsToDestroy.size());
    // A scene without hostages keeps the last count; nothing reads it there.
    if (!npcs.empty()) Constants::hostagesLeft = static_cast<int>(hostages.size());
}

void PlaySceneManager::ShowWeaponPicture(int pictureIndex) {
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

void PlaySceneManager::RemovePlayer() {
    engine::World& world = GetWorld();
    world.Destroy(world.FindWithTag("gun"));
    world.Destroy(world.Find("Player Character Model"));
    world.Destroy(world.Find("Player Character Model(Clone)"));
    if (Player) Player->SetActive(false);
}

void PlaySceneManager::DestroyCameraRig() {
    engine::SceneObject* camera = GetWorld().FindWithTag("MainCamera");
    if (camera && camera->Parent()) GetWorld().Destroy(camera->Parent());
}

}  // namespace game
