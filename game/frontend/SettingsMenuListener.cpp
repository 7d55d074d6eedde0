/*
 * Links the settings controls to the quality system and the audio manager. Each setter applies its
 * value and then redraws the matching display, using the same helpers that Start uses for the
 * first display. Closing goes through a routine, so the panel stays up briefly after the sound
 * starts.
 */
#include "game/frontend/SettingsMenuListener.h"

#include <cmath>
#include <string>

#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundNames.h"

namespace game {

void SettingsMenuListener::Start() {
    ShowQuality();
    const AudioManager* audio = AudioManager::Instance.Get();
    // Without an audio manager the controls show full volume, 100%.
    const float volume = audio ? audio->MasterVolume() : 1.0f;
    // Setting the slider without notifying keeps this first display from coming back through the
    // slider's change event as if the player had moved it.
    if (engine::Slider* slider = volumeSlider.Get()) slider->SetValueWithoutNotify(volume);
    ShowVolume(volume);
}

void SettingsMenuListener::SetQuality(int qualityIndex) {
    if (auto* quality = GetWorld().System<engine::QualitySettings>())
        quality->SetLevel(qualityIndex);
    // Reads the level back from the system instead of trusting the index passed in, so the
    // highlight shows the level in force.
    ShowQuality();
}

void SettingsMenuListener::SetVolume(float volume) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->SetMasterVolume(volume);
    ShowVolume(volume);
}

void SettingsMenuListener::ShowVolume(float volume) {
    // Rounds to the nearest percent, so 0.456 shows as 46% where a plain cast would give 45%.
    if (engine::Text* text = volumeText.Get())
        text->SetText(std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%");
}

void SettingsMenuListener::Close() {
    AudioManager::PlaySound(SoundNames::Back);
    StartRoutine(CloseAfterDelay());
}

engine::Routine SettingsMenuListener::CloseAfterDelay() {
    co_await engine::Wait::RealSeconds(kCloseDelay);
    GetWorld().Destroy(GetWorld().FindWithTag("SettingsMenu"));
}

void SettingsMenuListener::ShowQuality() {
    const auto* quality = GetWorld().System<engine::QualitySettings>();
    // Without a quality system the level is -1, which matches no button, so every highlight is
    // cleared.
    const int current = quality ? quality->LevelIndex() : -1;
    for (std::size_t i = 0; i < qualityButtons.size(); ++i) {
        if (engine::Button* button = qualityButtons[i].Get())
            button->SetOverrideSprite(static_cast<int>(i) == current ? selectedSprite
                                                                     : engine::Sprite{});
    }
}

}  // namespace game
