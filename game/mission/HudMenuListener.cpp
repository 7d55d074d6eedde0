#include "game/mission/HudMenuListener.h"

#include <glm/vec4.hpp>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/PainOverlay.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"
#include "game/mission/GameManager.h"
#include "game/mission/PlaySceneManager.h"

namespace game {

namespace {

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void HudMenuListener::OnEnable() {
    shownFrame_ = Time().FrameCount();
    if (auto* application = GetWorld().System<engine::Application>()) {
        lifecycleListener_ = application->AddLifecycleListener([this](engine::AppEvent event) {
            if (event == engine::AppEvent::FocusLost ||
                event == engine::AppEvent::WillEnterBackground)
                PauseAtOnce();
        });
    }
    // Shown again (the pause menu's resume) after hiding cut the hostage message short: the
    // mission still fails, after the whole message.
    if (failPending_)
        StartRoutine("Dialogue", Dialogue(std::string(kHostageKilled), [this] { Fail(); }));
}

void HudMenuListener::Start() {
    Instance = this;
    if (engine::SceneObject* glow = healEffect.Get()) {
        glow->SetActive(false);
        healEffectComponent = glow->GetComponent<framework::PainOverlay>();
        if (healEffectComponent)
            healEffectComponent->SetImage(glow->GetComponent<engine::UiImage>());
    }
    player = GetWorld().FindWithTag("Player");
    playerHealth = player ? player->GetComponent<framework::PlayerVitals>() : nullptr;
    RefreshGrenades();
    RefreshMedikits();
}

void HudMenuListener::Update() {
    const engine::Input* input = GetWorld().System<engine::Input>();
    if (!input || pausing_ || Time().FrameCount() == shownFrame_) return;
    // A pad has no thumb for the HUD's medikit button: it has a button of its own.
    if (input->HasButton("Medikit") && input->GetButtonDown("Medikit") &&
        GetWorld().clock.TimeScale() > 0.0f)
        ConsumeAndUpdateMedikitStatus();
    const bool back = input->GetKeyDown(engine::KeyCode::Back) ||
                      (input->HasButton("Pause") && input->GetButtonDown("Pause"));
    // A shop or the options panel over a stopped game has the key to itself.
    if (back && GetWorld().clock.TimeScale() > 0.0f) PauseGame();
}

void HudMenuListener::OnDisable() {
    if (auto* application = GetWorld().System<engine::Application>())
        application->RemoveLifecycleListener(lifecycleListener_);
    lifecycleListener_ = 0;
    pausing_ = false;
    // Routines stop with the HUD; what they showed must not stay on screen when it returns.
    SetShown(healEffect.Get(), false);
    SetShown(dialogPanel.Get(), false);
}

// --- buttons ---

void HudMenuListener::PauseGame() {
    Constants::isGamePaused = true;
    GetWorld().clock.SetTimeScale(1.0f);
    pausing_ = true;
    StartRoutine("PauseSequence", PauseSequence());
}

void HudMenuListener::PauseAtOnce() {
    if (!pausing_ && GetWorld().clock.TimeScale() == 0.0f) return;  // a panel stopped it
    StopRoutine("PauseSequence");
    Constants::isGamePaused = true;
    OpenPauseMenu();
}

void HudMenuListener::OpenPauseMenu() {
    pausing_ = false;
    engine::Handle<PlaySceneManager> manager = PlaySceneManager::Running(GetWorld());
    if (manager) {
        SetShown(manager->loadingPanel.Get(), false);
        manager->HideEveryThing();  // hides this HUD
    }
    // The menu opens over a running game; time stops once it is there.
    if (!GetWorld().Instantiate("Menus/GamePauseMenu")) {
        engine::Log::Warn("HUD {}: no pause menu; the game goes on", Object().Path());
        if (manager) manager->ShowEveryThing();
        return;
    }
    GetWorld().clock.SetTimeScale(0.0f);
}

engine::Routine HudMenuListener::PauseSequence() {
    // The mission's or the survival manager, by mode; none outside the play scenes.
    engine::Handle<PlaySceneManager> manager = PlaySceneManager::Running(GetWorld());
    if (manager) SetShown(manager->loadingPanel.Get(), true);
    // The game runs on behind the loading panel.
    co_await engine::Wait::Seconds(kPauseLoadingSeconds);
    OpenPauseMenu();  // hides this HUD: nothing after it may wait
}

void HudMenuListener::ShowGranadesMenu() {
    OpenOverStoppedGame("Menus/GranadePanel");
}

void HudMenuListener::ShowMedikitMenu() {
    OpenOverStoppedGame("Menus/MedikitPanel");
}

void HudMenuListener::MoreOptions() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    OpenOverStoppedGame("Menus/OtherOptions");
}

void HudMenuListener::OpenOverStoppedGame(std::string_view path) {
    GetWorld().clock.SetTimeScale(0.0f);
    if (GetWorld().Instantiate(path)) return;
    // No panel would ever give the time back.
    engine::Log::Warn("HUD {}: no panel \"{}\"; the game goes on", Object().Path(), path);
    GetWorld().clock.SetTimeScale(1.0f);
}

void HudMenuListener::CloseDialogPanel(engine::SceneObject* storyPaneltoclose) {
    SetShown(storyPaneltoclose, false);
    GetWorld().clock.SetTimeScale(1.0f);
}

// --- medikits ---

void HudMenuListener::ConsumeAndUpdateMedikitStatus() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    const int left = store.GetInt(ProgressKeys::TotalMedikits, 0);
    if (left <= 0) return;
    // Several quick uses heal side by side, 30 each.
    StartRoutine(Healing());
    store.SetInt(ProgressKeys::TotalMedikits, left - 1);
    RefreshMedikits();
}

engine::Routine HudMenuListener::Healing() {
    co_await engine::Wait::Seconds(kHealSoundDelay);
    AudioManager::PlaySound(SoundNames::HealthUp);
    co_await engine::Wait::Seconds(kHealDelay);
    SetShown(healEffect.Get(), true);
    if (framework::PainOverlay* glow = healEffectComponent.Get())
        glow->FadeIn(glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), kGlowFadeLength);
    if (framework::PlayerVitals* vitals = playerHealth.Get())
        vitals->Heal(kMedikitHealth, /*fromFood=*/false);
    co_await engine::Wait::Seconds(kGlowSeconds);
    SetShown(healEffect.Get(), false);
}

void HudMenuListener::BuyAndUpdateMedikitStatus() {
    RefreshMedikits();
}

// --- grenades ---

void HudMenuListener::ConsumeAndUpdateGranadesStatus() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    const int left = store.GetInt(ProgressKeys::TotalGranades, 0);
    if (left <= 0) return;
    store.SetInt(ProgressKeys::TotalGranades, left - 1);
    RefreshGrenades();
}

void HudMenuListener::BuyAndUpdateGranadesStatus() {
    RefreshGrenades();
}

// --- buttons of one consumable ---

void HudMenuListener::RefreshGrenades() {
    Refresh(ProgressKeys::TotalGranades, useGrenadeBtn.Get(), buyGrenadeBtn.Get(),
            granadesLeftText.Get());
}

void HudMenuListener::RefreshMedikits() {
    Refresh(ProgressKeys::TotalMedikits, useMedikitBtn.Get(), buyMedikitBtn.Get(),
            medikitsLeftText.Get());
}

void HudMenuListener::Refresh(std::string_view key, engine::SceneObject* useButton,
                              engine::SceneObject* buyButton, engine::Text* countText) {
    const int left = ProgressStore::Of(*this).GetInt(key, 0);
    if (left <= 0) {
        SetShown(useButton, false);
        SetShown(buyButton, true);
        return;
    }
    SetShown(buyButton, false);
    SetShown(useButton, true);
    if (countText) countText->SetText(std::to_string(left));
}

// --- messages ---

void HudMenuListener::ShowDialogue(std::string msg, std::function<void()> func) {
    StartRoutine(Dialogue(std::move(msg), std::move(func)));
}

engine::Routine HudMenuListener::Dialogue(std::string msg, std::function<void()> func) {
    // Two messages close together share the panel: the later text shows, and the first
    // to finish hides it.
    SetShown(dialogPanel.Get(), true);
    if (engine::SceneObject* panel = dialogPanel.Get()) {
        if (auto* text = panel->GetComponentInChildren<engine::Text>(true)) text->SetText(msg);
    }
    co_await engine::Wait::Seconds(kDialogSeconds);
    SetShown(dialogPanel.Get(), false);
    if (func) func();
}

void HudMenuListener::ShowDialogAndFail() {
    failPending_ = true;
    ShowDialogue(std::string(kHostageKilled), [this] { Fail(); });
}

void HudMenuListener::Fail() {
    failPending_ = false;
    engine::SceneObject* object = GetWorld().FindWithTag("GameManager");
    if (GameManager* manager = object ? object->GetComponent<GameManager>() : nullptr)
        manager->FailMenu();
}

}  // namespace game
