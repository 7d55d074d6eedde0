/*
 * Steps the difficulty in the store and labels the button from it, with no copy kept in the
 * component.
 */
#include "game/frontend/DifficultyButton.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DifficultySetting.h"
#include "game/core/SoundNames.h"

namespace game {

void DifficultyButton::Start() {
    Show();
}

void DifficultyButton::Cycle() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(SoundNames::ButtonClick);
    // The write must come before Show, which reads the setting back instead of being handed the
    // new level.
    DifficultySetting::Write(GetWorld(),
                             DifficultySetting::Next(DifficultySetting::Read(GetWorld())));
    Show();
}

void DifficultyButton::Show() {
    if (engine::Text* text = label.Get())
        text->SetText(std::string(DifficultySetting::Name(DifficultySetting::Read(GetWorld()))));
}

}  // namespace game
