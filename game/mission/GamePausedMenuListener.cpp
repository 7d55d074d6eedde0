#include "game/mission/GamePausedMenuListener.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"
#include "game/mission/PlaySceneManager.h"
#include "game/mission/SceneLoads.h"

namespace game {

void GamePausedMenuListener::OnCreate() {
    Instance = this;
}

void GamePausedMenuListener::Start() {
    UpdateCashStatus();
}

void GamePausedMenuListener::Resume() {
    if (PlaySceneManager* manager = PlaySceneManager::Running(GetWorld()))
        manager->ShowEveryThing();
    GetWorld().Destroy(GetWorld().FindWithTag("PausedMenu"));
    GetWorld().clock.SetTimeScale(1.0f);
}

void GamePausedMenuListener::Restart() {
    // Time stays stopped: the reloaded scene's player starts it again.
    GetWorld().Destroy(GetWorld().FindWithTag("PausedMenu"));
    GetWorld().Instantiate("Menus/Loading");
}

void GamePausedMenuListener::Menu() {
    // The wait runs on game time, so the play scene goes on behind the panel meanwhile.
    GetWorld().clock.SetTimeScale(1.0f);
    StartRoutine(SceneLoads::MenuBehindPanel(*this, loadingPanel, kMenuLoadingSeconds));
    Constants::sceneToLoad = 0;
}

void GamePausedMenuListener::ShowSettings() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/SettingsMenu");
}

void GamePausedMenuListener::ShowMedikitPanel() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/MedikitPanel");
}

void GamePausedMenuListener::ShowGrandesPanel() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/GranadePanel");
}

void GamePausedMenuListener::UpdateCashStatus() {
    if (engine::Text* text = cash.Get())
        text->SetText(std::to_string(ProgressStore::Of(*this).GetInt(ProgressKeys::TotalCash, 0)));
}

}  // namespace game
