/*
 * Drives a menu that sits over a stopped game, so each way out has to settle the time scale.
 * Resume and Menu set it back to 1, while Restart leaves it alone for the reloaded scene. Update
 * takes the key only when no other menu lies on top. The cash text is written at the start and
 * again when UpdateCashStatus is called.
 */
#include "game/mission/GamePausedMenuListener.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiSystem.h"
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
    openedFrame_ = Time().FrameCount();
    UpdateCashStatus();
}

void GamePausedMenuListener::Update() {
    const engine::Input* input = GetWorld().System<engine::Input>();
    if (!input || Time().FrameCount() == openedFrame_) return;
    const bool back = input->GetKeyDown(engine::KeyCode::Back) ||
                      (input->HasButton("Pause") && input->GetButtonDown("Pause"));
    if (!back) return;
    // Without a UI system or a parent canvas the order cannot be checked, and the key resumes at
    // once.
    const auto* ui = GetWorld().System<engine::UiSystem>();
    const auto* own = Object().GetComponentInParent<engine::Canvas>();
    // A shop or the settings over the menu has the key.
    if (ui && own && engine::UiNavigator::TopMenu(*ui) != own) return;
    Resume();
}

void GamePausedMenuListener::Resume() {
    // With no running manager there is no HUD to show again, but the menu still closes and time
    // still starts.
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
    // The time scale must already be 1 here: at 0 this 2 second wait would never end.
    StartRoutine(SceneLoads::MenuBehindPanel(*this, loadingPanel, kMenuLoadingSeconds));
    // The grenade shop reads 0 as the menu scene and any other value as a play scene.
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
