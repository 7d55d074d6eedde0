#include "game/frontend/ChaptersDescriptionScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/frontend/LoadoutDisplay.h"

namespace game {

void ChaptersDescriptionScript::OnCreate() {
    Instance = this;
    Constants::selectedChapter = 1;
}

void ChaptersDescriptionScript::OnEnable() {
    Refresh();
}

void ChaptersDescriptionScript::Start() {
    LoadoutDisplay::Show(*this, primaryImage, secondaryImage, primaryWeaponText,
                         secondaryWeaponText);
}

void ChaptersDescriptionScript::Refresh() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    primaryWeapon = store.GetInt(ProgressKeys::PrimaryWeaponIndex, 0);
    secondaryWeapon = store.GetInt(ProgressKeys::SecondaryWeaponIndex, 0);
    currentChapter = Constants::selectedChapter - 1;
    if (primaryWeapon == -1) store.SetInt(ProgressKeys::PrimaryWeaponIndex, 11);
    if (secondaryWeapon == -1) store.SetInt(ProgressKeys::SecondaryWeaponIndex, 11);
    if (currentChapter < 0 || currentChapter >= static_cast<int>(description.size())) {
        engine::Log::Warn("chapter description {}: no chapter {}", Object().Path(),
                          Constants::selectedChapter);
        return;
    }
    if (engine::Text* text = descriptionText.Get()) {
        text->SetText(std::string(description[static_cast<std::size_t>(currentChapter)]));
    }
}

}  // namespace game
