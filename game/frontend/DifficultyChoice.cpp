/*
 * Stores the level picked and redraws the buttons from what the store then holds.
 */
#include "game/frontend/DifficultyChoice.h"

#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundNames.h"

namespace game {

void DifficultyChoice::Start() {
    Show();
}

void DifficultyChoice::Choose(int level) {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    // Only a number that matches a known level is written: 5 matches none, so the stored level
    // stays and Show marks it again.
    for (DifficultySetting::Level known : kLevels) {
        if (static_cast<int>(known) == level) DifficultySetting::Write(GetWorld(), known);
    }
    Show();
}

void DifficultyChoice::Show() {
    const DifficultySetting::Level stored = DifficultySetting::Read(GetWorld());
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        if (engine::Button* button = buttons[i].Get())
            button->SetOverrideSprite(kLevels[i] == stored ? selectedSprite : engine::Sprite{});
    }
}

}  // namespace game
