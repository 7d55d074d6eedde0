#pragma once
// PlayerControls: applies the player's control options (ControlSettings, from the progress
// store) to the player rig it sits on: look tuning and gyro to every LookController below
// it, aim assist and auto-fire to the framework's AimAssist, haptics to engine::Input. The
// rigs of missions, survival and the story scene carry one; the settings panel calls
// Apply after saving, so a change shows at once.
//
// Hooks: Start (Apply).
#include "engine/core/Component.h"

namespace game {

class ControlSettings;

class PlayerControls : public engine::Component {
public:
    void Start() override;
    // Reads the options from the store and applies them.
    void Apply();
    void Apply(const ControlSettings& settings);
};

}  // namespace game
