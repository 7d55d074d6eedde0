/*
 * Refresh reads the choice through a pointer, so each call sees the current value of the shared
 * field and not the one at construction.
 */
#include "game/frontend/DescriptionPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadoutDisplay.h"

namespace game {

void DescriptionPanel::OnEnable() {
    Refresh();
}

void DescriptionPanel::Start() {
    LoadoutDisplay::Show(*this, primaryImage, secondaryImage, primaryWeaponText,
                         secondaryWeaponText);
}

void DescriptionPanel::Refresh() {
    LoadoutDisplay::SettleStoredGuns(*this, primaryWeapon, secondaryWeapon);
    currentChapter = *choice_ - 1;
    // Choice 0 gives index -1 and ends here with a warning. The old text stays on the panel, while
    // currentChapter already holds the bad index.
    if (currentChapter < 0 || currentChapter >= static_cast<int>(texts_.size())) {
        engine::Log::Warn("{} {}: nothing to describe for choice {}", TypeName(), Object().Path(),
                          *choice_);
        return;
    }
    if (engine::Text* text = descriptionText.Get()) {
        text->SetText(std::string(texts_[static_cast<std::size_t>(currentChapter)]));
    }
}

}  // namespace game
