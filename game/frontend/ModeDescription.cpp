#include "game/frontend/ModeDescription.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/frontend/LoadoutDisplay.h"

namespace game {

void ModeDescription::OnCreate() {
    Instance = this;
    Constants::selectedMode = 1;
}

void ModeDescription::OnEnable() {
    Refresh();
}

void ModeDescription::Start() {
    LoadoutDisplay::Show(*this, primaryImage, secondaryImage, primaryWeaponText,
                         secondaryWeaponText);
}

void ModeDescription::Refresh() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    primaryWeapon = store.GetInt(ProgressKeys::PrimaryWeaponIndex, 0);
    secondaryWeapon = store.GetInt(ProgressKeys::SecondaryWeaponIndex, 0);
    currentChapter = Constants::selectedMode - 1;
    if (primaryWeapon == -1) store.SetInt(ProgressKeys::PrimaryWeaponIndex, 11);
    if (secondaryWeapon == -1) store.SetInt(ProgressKeys::SecondaryWeaponIndex, 11);
    if (currentChapter < 0 || currentChapter >= static_cast<int>(description.size())) {
        engine::Log::Warn("mode description {}: no mode {}", Object().Path(),
                          Constants::selectedMode);
        return;
    }
    if (engine::Text* text = descriptionText.Get()) {
        text->SetText(std::string(description[static_cast<std::size_t>(currentChapter)]));
    }
}

}  // namespace game
