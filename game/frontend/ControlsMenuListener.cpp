/*
 * Each handler loads the stored options, changes what its control stands for and ends in Save,
 * which stores them, applies them to the players and redraws the page through Show. The page keeps
 * no copy of its own, so what it shows is what the store holds. PercentAt and SliderAt translate
 * between slider positions and percents for SetScale and Show.
 */
#include "game/frontend/ControlsMenuListener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ControlSettings.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"
#include "game/frontend/TouchLayoutEditorListener.h"
#include "game/player/PlayerControls.h"

namespace game {

namespace {

constexpr int kStep = 5;
constexpr float kDefault = 100.0f;

// Returns a reference so that SetScale can write through it, while Show only reads. Gyro is
// reached through the default branch.
int& PercentOf(ControlSettings& s, ControlsMenuListener::Scale scale) {
    switch (scale) {
        case ControlsMenuListener::Scale::LookX:
            return s.lookXPercent;
        case ControlsMenuListener::Scale::LookY:
            return s.lookYPercent;
        case ControlsMenuListener::Scale::Aim:
            return s.aimPercent;
        default:
            return s.gyroPercent;
    }
}

}  // namespace

// The left half of the track runs up to 100 %, the right half beyond: the default sits in
// the middle, and the fine steps below it are not squeezed into a quarter of the track.
int ControlsMenuListener::PercentAt(float sliderValue) {
    const float v = std::clamp(sliderValue, 0.0f, 1.0f);
    constexpr float kLow = ControlSettings::kMinPercent, kHigh = ControlSettings::kMaxPercent;
    // Position 0.25 gives 10 + 0.5 * 90 = 55 percent, and 0.75 gives 100 + 0.5 * 300 = 250.
    const float percent = v <= 0.5f ? kLow + v * 2.0f * (kDefault - kLow)
                                    : kDefault + (v - 0.5f) * 2.0f * (kHigh - kDefault);
    // Rounds to the nearest step: 57.3 / 5 is 11.46, which becomes 11 and so 55 percent.
    return static_cast<int>(std::lround(percent / kStep)) * kStep;
}

// The inverse of PercentAt apart from its rounding: 55 gives 0.5 * 45 / 90 = 0.25, and 250 gives
// 0.5 + 0.5 * 150 / 300 = 0.75.
float ControlsMenuListener::SliderAt(int percent) {
    constexpr float kLow = ControlSettings::kMinPercent, kHigh = ControlSettings::kMaxPercent;
    const float p = static_cast<float>(percent);
    return p <= kDefault ? 0.5f * (p - kLow) / (kDefault - kLow)
                         : 0.5f + 0.5f * (p - kDefault) / (kHigh - kDefault);
}

void ControlsMenuListener::Start() {
    Show();
}

void ControlsMenuListener::SetScale(Scale scale, float sliderValue) {
    ControlSettings s = ControlSettings::Load(ProgressStore::Of(*this));
    int& percent = PercentOf(s, scale);
    const int chosen = std::clamp(PercentAt(sliderValue), ControlSettings::kMinPercent,
                                  ControlSettings::kMaxPercent);
    // Neighbouring slider positions round to the same percent, so a small movement ends here
    // without a write to the store or a redraw.
    if (percent == chosen) return;
    percent = chosen;
    Save(s);
}

void ControlsMenuListener::Choose(Choice choice, int value) {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    engine::SettingsStore& store = ProgressStore::Of(*this);
    ControlSettings s = ControlSettings::Load(store);
    switch (choice) {
        case Choice::InvertY:
            s.invertY = value != 0;
            break;
        case Choice::Curve:
            s.accelerated = value != 0;
            break;
        case Choice::AimAssist:
            // A value outside the three options lands on the nearest end before the cast: 7
            // becomes 2.
            s.aimAssist = static_cast<ControlSettings::AimAssist>(std::clamp(value, 0, 2));
            break;
        case Choice::AutoFire:
            s.autoFire = value != 0;
            break;
        case Choice::Gyro:
            s.gyro = static_cast<ControlSettings::Gyro>(std::clamp(value, 0, 2));
            break;
        case Choice::Haptics:
            s.haptics = value != 0;
            break;
        // The layout is stored apart from the other options. It is mirrored only when the stored
        // side differs, so pressing the button already chosen does not turn it over again.
        case Choice::LeftHanded: {
            framework::TouchLayout layout = ControlSettings::LoadLayout(store, builtLayout);
            if (layout.stickOnRight != (value != 0)) {
                layout.Mirror();
                ControlSettings::SaveLayout(store, layout);
            }
            break;
        }
        case Choice::Count:
            break;
    }
    // Left-handed leaves `s` as it was but still needs this call, because Show inside it redraws
    // the row from the new layout.
    Save(s);
}

void ControlsMenuListener::EditLayout() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate(TouchLayoutEditorListener::kPath);
}

void ControlsMenuListener::ResetControls() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    // The layout goes first: Save ends in Show, which reads the layout again and would otherwise
    // still mark the old hand.
    ControlSettings::ForgetLayout(ProgressStore::Of(*this));
    Save(ControlSettings{});
}

// Storing comes before Show, which takes its values from the store and not from `settings`.
void ControlsMenuListener::Save(const ControlSettings& settings) {
    settings.Save(ProgressStore::Of(*this));
    PlayerControls::ApplyAll(GetWorld());
    Show();
}

void ControlsMenuListener::Show() {
    const engine::SettingsStore& store = ProgressStore::Of(*this);
    ControlSettings s = ControlSettings::Load(store);
    for (int i = 0; i < static_cast<int>(Scale::Count); ++i) {
        const int percent = PercentOf(s, static_cast<Scale>(i));
        // Set without notifying, since a notified change would come back through SetScale while
        // the page is being drawn.
        if (engine::Slider* slider = sliders[i].Get())
            slider->SetValueWithoutNotify(SliderAt(percent));
        if (engine::Text* text = scaleTexts[i].Get()) text->SetText(std::to_string(percent) + "%");
    }
    const bool leftHanded = ControlSettings::LoadLayout(store, builtLayout).stickOnRight;
    // The entries must stand in the order of the Choice enum, because the loop below uses the
    // enum's number as the index.
    const std::array<int, static_cast<int>(Choice::Count)> chosen = {
        s.invertY ? 1 : 0,  s.accelerated ? 1 : 0,    static_cast<int>(s.aimAssist),
        s.autoFire ? 1 : 0, static_cast<int>(s.gyro), s.haptics ? 1 : 0,
        leftHanded ? 1 : 0};
    for (int c = 0; c < static_cast<int>(Choice::Count); ++c) {
        for (std::size_t v = 0; v < choiceButtons[c].size(); ++v) {
            // The other buttons get an empty sprite, which takes the picture off the one chosen
            // before.
            if (engine::Button* button = choiceButtons[c][v].Get())
                button->SetOverrideSprite(static_cast<int>(v) == chosen[c] ? selectedSprite
                                                                           : engine::Sprite{});
        }
    }
}

}  // namespace game
