#pragma once
// PlayerControls: applies the player's control options (ControlSettings, from the progress
// store) to the player rig it sits on: look tuning and gyro to every LookController below
// it, aim assist and auto-fire to the framework's AimAssist, haptics to engine::Input, and
// the touch layout to the rig's TouchInput and to the buttons of the HUD (tagged "HudMenu")
// that are TouchLayoutSlots. The rigs of missions, survival and the story scene carry one; the
// settings panel calls Apply after saving, so a change shows at once.
//
// Hooks: Start (Apply).
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "framework/touch/TouchLayout.h"

namespace game {

class ControlSettings;

class PlayerControls : public engine::Component {
public:
    void Start() override;
    // Reads the options from the store and applies them.
    void Apply();
    void Apply(const ControlSettings& settings);
    // Apply on every player rig of `world` (none in the menus): after a settings change.
    static void ApplyAll(engine::World& world);

    // The touch controls' layout now; the built one before any was applied.
    framework::TouchLayout Layout() const;
    framework::TouchLayout BuiltLayout() const;
    // Stores `layout` and applies it.
    void SaveLayout(const framework::TouchLayout& layout);
    // Forgets the stored layout and puts the built one back.
    void ResetLayout();

private:
    std::vector<engine::SceneObject*> Roots() const;
    void ApplyUnder(engine::SceneObject& root, const ControlSettings& settings);
    framework::TouchInput* Touch() const;
    std::vector<framework::TouchLayoutSlot*> Slots() const;
    void ApplyStoredLayout();

    std::optional<framework::TouchLayout> built_;
};

}  // namespace game
