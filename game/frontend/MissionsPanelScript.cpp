#include "game/frontend/MissionsPanelScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/frontend/LoadoutDisplay.h"

namespace game {

void MissionsPanelScript::OnCreate() {
    Instance = this;
}

void MissionsPanelScript::OnEnable() {
    Refresh();
}

void MissionsPanelScript::Refresh() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    primaryWeapon = store.GetInt(ProgressKeys::PrimaryWeaponIndex, 0);
    secondaryWeapon = store.GetInt(ProgressKeys::SecondaryWeaponIndex, 0);
    // No gun chosen: gun 11 goes in its place.
    if (primaryWeapon == -1) store.SetInt(ProgressKeys::PrimaryWeaponIndex, 11);
    if (secondaryWeapon == -1) store.SetInt(ProgressKeys::SecondaryWeaponIndex, 11);
    currentLevel = Constants::selectedLevel - 1;
    if (engine::UiImage* image = imagePanel.Get()) image->SetSprite(levelSprite);
    if (currentLevel >= 0 && currentLevel < static_cast<int>(description.size())) {
        const auto index = static_cast<std::size_t>(currentLevel);
        if (engine::Text* text = bonusCashText.Get())
            text->SetText(std::to_string(missionBonusCash[index]));
        if (engine::Text* text = descriptionText.Get())
            text->SetText(std::string(description[index]));
    } else {
        engine::Log::Warn("missions panel {}: no mission {}", Object().Path(),
                          Constants::selectedLevel);
    }
    LoadoutDisplay::Show(*this, primaryImage, secondaryImage, primaryWeaponText,
                         secondaryWeaponText);
}

}  // namespace game
