/*
 * Fills the mission details from the shared selected mission each time it refreshes. The gun
 * numbers are settled first, then the mission's own texts are written, and the loadout comes last
 * so that it shows the settled numbers.
 */
#include "game/frontend/MissionsPanelScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/Constants.h"
#include "game/frontend/LoadoutDisplay.h"

namespace game {

void MissionsPanelScript::OnCreate() {
    Instance = this;
}

void MissionsPanelScript::OnEnable() {
    Refresh();
}

void MissionsPanelScript::Refresh() {
    LoadoutDisplay::SettleStoredGuns(*this, primaryWeapon, secondaryWeapon);
    // Missions count from 1 and the tables from 0, so mission 1 reads index 0; a selection of 0
    // gives -1 and fails the range check below.
    currentLevel = Constants::selectedLevel - 1;
    if (engine::UiImage* image = imagePanel.Get()) image->SetSprite(levelSprite);
    if (currentLevel >= 0 && currentLevel < static_cast<int>(description.size())) {
        const auto index = static_cast<std::size_t>(currentLevel);
        if (engine::Text* text = bonusCashText.Get())
            text->SetText(std::to_string(missionBonusCash[index]));
        if (engine::Text* text = descriptionText.Get())
            text->SetText(std::string(description[index]));
    } else {
        // The bonus and description texts keep their earlier content here, and the loadout is
        // still refreshed.
        engine::Log::Warn("missions panel {}: no mission {}", Object().Path(),
                          Constants::selectedLevel);
    }
    LoadoutDisplay::Show(*this, primaryImage, secondaryImage, primaryWeaponText,
                         secondaryWeaponText);
}

}  // namespace game
