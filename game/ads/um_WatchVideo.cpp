/*
 * Turns a button press into a video request, and the controller's later call into health or cash.
 * The chosen reward travels between the two in rewardType, which GiveReward compares with the
 * known names. Health goes to the PlayerVitals looked up once in Start; cash goes to the progress
 * store first and then to the screens that display it.
 */
#include "game/ads/um_WatchVideo.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/player/PlayerVitals.h"
#include "game/ads/um_AdsController.h"
#include "game/armory/InventoryManager.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/frontend/LevelSelectionListener.h"
#include "game/frontend/MainMenuListener.h"
#include "game/mission/GamePausedMenuListener.h"
#include "game/player/CameraControl.h"

namespace game {

void um_WatchVideo::Start() {
    // For other values the search is skipped without a warning, playerVitalsComponent keeps its
    // value, and Heal does nothing while that handle is empty.
    if (Constants::sceneToLoad != 1 && Constants::sceneToLoad != 2) return;
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    auto* control = camera ? camera->Object().GetComponent<CameraControl>() : nullptr;
    engine::SceneObject* player = control ? control->playerObj.Get() : nullptr;
    playerVitalsComponent = player ? player->GetComponent<framework::PlayerVitals>() : nullptr;
    if (!playerVitalsComponent)
        engine::Log::Warn("video offer {}: no player's health found; a health reward heals nobody",
                          Object().Path());
}

void um_WatchVideo::ShowVideoForHealth() {
    ShowVideoFor(kHealth);
}

void um_WatchVideo::ShowVideoForCash() {
    ShowVideoFor(kCash);
}

void um_WatchVideo::ShowVideoFor(std::string_view type) {
    um_AdsController* ads = um_AdsController::Instance(GetWorld());
    // A missing controller and an unready placement get the same message, and rewardType keeps its
    // earlier value.
    if (!ads || !ads->IsReady()) {
        // Earlier messages are not stopped: the first one to end hides the panel.
        StartRoutine(ShowDialogue(std::string(kNoVideo)));
        return;
    }
    ads->ShowRewardedVideo();
    rewardType = std::string(type);
}

void um_WatchVideo::GiveReward() {
    // An empty rewardType, as before the first request, matches neither name and pays nothing.
    if (rewardType == kHealth) {
        Heal();
    } else if (rewardType == kCash) {
        PayCash();
    }
}

void um_WatchVideo::Heal() {
    if (framework::PlayerVitals* vitals = playerVitalsComponent.Get())
        vitals->Heal(kHealthReward, /*fromFood=*/false);
}

void um_WatchVideo::PayCash() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    // Adds to the stored balance, so 1200 becomes 1700 and a missing key gives 500.
    store.SetInt(ProgressKeys::TotalCash, store.GetInt(ProgressKeys::TotalCash, 0) + kCashReward);
    engine::World& world = GetWorld();
    // Each screen is refreshed only if its tag is found and its Instance is set. The store must be
    // written before this, since the armory's UpdateCashStatus reads the balance back from it.
    if (world.FindWithTag("MainMenu"))
        if (MainMenuListener* menu = MainMenuListener::Instance.Get()) menu->UpdateCashStatus();
    if (world.FindWithTag("ModeMenu"))
        if (LevelSelectionListener* modes = LevelSelectionListener::Instance.Get())
            modes->UpdateCashStatus();
    if (world.FindWithTag("InventoryMenu"))
        if (InventoryManager* armory = InventoryManager::Instance.Get()) armory->UpdateCashStatus();
    if (world.FindWithTag("PausedMenu"))
        if (GamePausedMenuListener* pause = GamePausedMenuListener::Instance.Get())
            pause->UpdateCashStatus();
}

engine::Routine um_WatchVideo::ShowDialogue(std::string msg) {
    engine::Handle<engine::SceneObject> panel = _DialoguePanel;
    if (!panel) co_return;
    panel->SetActive(true);
    if (auto* text = panel->GetComponentInChildren<engine::Text>()) text->SetText(std::move(msg));
    co_await engine::Wait::RealSeconds(kMessageSeconds);
    // The panel may have been destroyed during the wait, so the handle is tested again.
    if (panel) panel->SetActive(false);
}

}  // namespace game
