/*
 * OnCreate fills in the keys a new store lacks, and OnClickLevel then checks a level's flag to
 * decide whether it can be started. The level to play is handed on through CurrentLevel in the
 * store.
 */
#include "game/frontend/LevelSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/services/MenuPanelManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"

namespace game {

void LevelSelection::OnCreate() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    if (!store.HasKey(ProgressKeys::CurrentLevel)) store.SetInt(ProgressKeys::CurrentLevel, 1);
    // Level 2's key stands for the whole set: if it exists, no flag is touched. Otherwise the
    // flags are cleared and level 1 is opened after the loop, which would have closed it.
    if (!store.HasKey(ProgressKeys::UnlockLevel(2))) {
        for (int k = 1; k <= kLevels; ++k) store.SetInt(ProgressKeys::UnlockLevel(k), 0);
        store.SetInt(ProgressKeys::UnlockLevel(1), 1);
    }
}

void LevelSelection::Start() {
    // The choice begins at level 1 each time, whatever level was stored before.
    ProgressStore::Of(*this).SetInt(ProgressKeys::CurrentLevel, 1);
}

void LevelSelection::OnClickLevel(int Level_No) {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    engine::Button* button = LoadLevelBtn.Get();
    if (store.GetInt(ProgressKeys::UnlockLevel(Level_No), 0) == 1) {
        if (LockImage) LockImage->SetActive(false);
        if (button) button->SetInteractable(true);
        // Written only for an open level, so pressing a locked one leaves the earlier choice in
        // the store.
        store.SetInt(ProgressKeys::CurrentLevel, Level_No);
    } else {
        if (button) button->SetInteractable(false);
        if (LockImage) LockImage->SetActive(true);
    }
    // Picture and name change for locked levels too. A number without a picture keeps the previous
    // one and logs a warning.
    if (engine::UiImage* image = button ? button->TargetImage() : nullptr) {
        if (Level_No >= 1 && Level_No <= static_cast<int>(LevelImages.size())) {
            image->SetSprite(LevelImages[static_cast<std::size_t>(Level_No - 1)]);
        } else {
            engine::Log::Warn("level list {}: no picture for level {}", Object().Path(), Level_No);
        }
    }
    if (engine::Text* text = LevelName.Get()) text->SetText("Level " + std::to_string(Level_No));
}

void LevelSelection::onClickBack() {
    if (auto* menu = Object().GetComponent<framework::MenuPanelManager>()) {
        menu->ShowMainMenuPanel();
    } else {
        engine::Log::Warn("level list {}: no MenuPanelManager beside it", Object().Path());
    }
}

void LevelSelection::OnClickNext() {
    if (auto* menu = Object().GetComponent<framework::MenuPanelManager>()) {
        menu->LoadGameplayScene();
    } else {
        engine::Log::Warn("level list {}: no MenuPanelManager beside it", Object().Path());
    }
}

}  // namespace game
