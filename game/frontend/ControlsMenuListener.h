#pragma once
// ControlsMenuListener: the "Controls" page of the settings panel. Every change is saved to
// the progress store at once (ControlSettings) and applied to the player in play
// (PlayerControls::Apply), so it shows the moment the panel closes over a mission. The
// scales are sliders over 10..400 percent in steps of 5, 100 in the middle; the rest are
// rows of buttons, the chosen one showing the selected picture. Left-handed mirrors the
// stored touch layout (or the built one); the layout button opens the layout editor;
// reset puts every control option and the layout back to their defaults.
//
// Hooks: Start (shows the stored options). Talks to ControlSettings, PlayerControls.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "framework/touch/TouchLayout.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ControlSettings;

class ControlsMenuListener : public engine::Component {
public:
    enum class Scale { LookX, LookY, Aim, Gyro, Count };
    enum class Choice { InvertY, Curve, AimAssist, AutoFire, Gyro, Haptics, LeftHanded, Count };

    // Editor: one slider and value text per scale; per choice, one button per value in
    // order (off before on, as the options number them).
    std::array<engine::Handle<engine::Slider>, static_cast<int>(Scale::Count)> sliders;
    std::array<engine::Handle<engine::Text>, static_cast<int>(Scale::Count)> scaleTexts;
    std::array<std::vector<engine::Handle<engine::Button>>, static_cast<int>(Choice::Count)>
        choiceButtons;
    engine::Sprite selectedSprite;
    framework::TouchLayout builtLayout;  // editor: play's layout as built

    void Start() override;

    // --- bound to the page's controls ---
    void SetScale(Scale scale, float sliderValue);
    void Choose(Choice choice, int value);
    void EditLayout();
    void ResetControls();

    // Shows the stored options on the page's controls.
    void Show();

    // The percent a slider position stands for, and back.
    static int PercentAt(float sliderValue);
    static float SliderAt(int percent);

private:
    void Save(const ControlSettings& settings);
};

}  // namespace game
