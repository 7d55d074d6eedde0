/*
 * Runs the main menu's buttons and its cash line. Start seeds the cash before showing it, and the
 * button operations mostly play the click and then instantiate a template over the menu. Play
 * differs, since it removes the menu before it opens the inventory.
 */
#include "game/frontend/MainMenuListener.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"

namespace game {

void MainMenuListener::OnCreate() {
    Instance = this;
}

void MainMenuListener::Start() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    // The test is whether the key exists, not how much it holds, so a player who has spent down to
    // 0 is not given the starting cash again.
    if (!store.HasKey(ProgressKeys::TotalCash))
        store.SetInt(ProgressKeys::TotalCash, kFirstRunCash);
    // Has to follow the seeding, or a first run would show 0 instead of 3000.
    UpdateCashStatus();
}

void MainMenuListener::Update() {
    const engine::Input* input = GetWorld().System<engine::Input>();
    if (input && input->GetKeyDown(engine::KeyCode::Back)) GetWorld().Instantiate("Menus/QuitMenu");
}

void MainMenuListener::Play() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Destroy(GetWorld().FindWithTag("MainMenu"));
    GetWorld().Instantiate("Menus/Inventory");
}

void MainMenuListener::Inventory() {
    // Shares Play's whole path, including its click sound, so a sound added here would play twice.
    Play();
}

void MainMenuListener::RateUs() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    if (auto* app = GetWorld().System<engine::Application>()) {
        // The identifier is appended with nothing in between, so the configured address must
        // already end where the identifier belongs.
        app->OpenUrl(app->Settings().storeDetailsAddress + app->Identifier());
    }
}

void MainMenuListener::MoreGames() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/MoreGamesPanel");
}

void MainMenuListener::Quit() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/QuitMenu");
}

void MainMenuListener::Settings() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/SettingsMenu");
}

void MainMenuListener::PrivacyPolicy() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/PrivacyPolicy");
}

void MainMenuListener::Yes() {
    engine::Application::Quit(GetWorld());
}

void MainMenuListener::No() {
    // Only hides the assigned panel, so it can be activated again; with none assigned, nothing
    // happens.
    if (ExitPanel) ExitPanel->SetActive(false);
}

void MainMenuListener::UpdateCashStatus() {
    if (engine::Text* text = totalCash.Get()) {
        text->SetText(std::to_string(ProgressStore::Of(*this).GetInt(ProgressKeys::TotalCash, 0)));
    }
}

}  // namespace game
