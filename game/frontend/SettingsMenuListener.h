#pragma once
// SettingsMenuListener: the settings panel ("Menus/SettingsMenu", root tagged
// "SettingsMenu"), opened from the main menu and from the pause menu. Graphics quality goes
// to the renderer's quality levels, one master volume to the audio manager; neither is
// stored, so both last until the game closes. Before its first frame it shows the current
// level and volume on its controls. Close waits in real time: the panel also sits over the
// stopped game.
//
// Hooks: Start (shows the current settings). Talks to QualitySettings and AudioManager.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SettingsMenuListener : public engine::Component {
public:
    std::string audioMixer;  // editor; no logic uses it
    // Editor: the controls that show the settings, one quality button per level in order.
    std::vector<engine::Handle<engine::Button>> qualityButtons;
    engine::Handle<engine::Slider> volumeSlider;
    engine::Handle<engine::Text> volumeText;  // editor: the volume in percent
    engine::Sprite selectedSprite;            // editor: the override picture of the level in use

    static constexpr double kCloseDelay = 0.3;  // real seconds

    void Start() override;

    // --- bound to the panel's controls ---
    void SetQuality(int qualityIndex);
    void SetVolume(float volume);
    void Close();

private:
    void ShowQuality();
    void ShowVolume(float volume);
    engine::Routine CloseAfterDelay();
};

}  // namespace game
