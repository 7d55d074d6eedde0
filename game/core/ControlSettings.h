#pragma once
// ControlSettings: the player's control options, kept in the progress store under keys of
// their own (integers; percentages for the scales), so they last across runs: look
// sensitivity for each axis, the multiplier while aiming, inverted look, the response
// curve, aim assist, auto-fire, gyro aim and haptics. A key never written reads as its
// default; a stored value out of range is logged and clamped. The settings panel edits
// one of these and saves it; PlayerControls applies it to the player in play. The touch
// layout is kept as one text under its own key (TouchLayout::ToText).
#include <string_view>

#include "framework/touch/TouchLayout.h"

namespace engine {
class SettingsStore;
}

namespace game {

class ControlSettings {
public:
    enum class AimAssist { Off = 0, Low = 1, High = 2 };
    enum class Gyro { Off = 0, WhileAiming = 1, Always = 2 };

    static constexpr std::string_view kLookX = "LookSensitivityX";
    static constexpr std::string_view kLookY = "LookSensitivityY";
    static constexpr std::string_view kAim = "AimSensitivity";
    static constexpr std::string_view kInvertY = "InvertLook";
    static constexpr std::string_view kCurve = "LookCurve";  // 0 linear, 1 accelerated
    static constexpr std::string_view kAimAssist = "AimAssist";
    static constexpr std::string_view kAutoFire = "AutoFire";
    static constexpr std::string_view kGyro = "GyroAim";
    static constexpr std::string_view kGyroSensitivity = "GyroSensitivity";
    static constexpr std::string_view kHaptics = "Haptics";
    static constexpr std::string_view kTouchLayout = "TouchLayout";  // "": the built one
    static constexpr int kMinPercent = 10;
    static constexpr int kMaxPercent = 400;

    int lookXPercent = 100;
    int lookYPercent = 100;
    int aimPercent = 100;
    bool invertY = false;
    bool accelerated = false;
    // On for touch, off for a mouse (a desktop build).
    AimAssist aimAssist = kTouch ? AimAssist::Low : AimAssist::Off;
    bool autoFire = false;
    Gyro gyro = Gyro::Off;
    int gyroPercent = 100;
    bool haptics = true;

    static ControlSettings Load(const engine::SettingsStore& store);
    void Save(engine::SettingsStore& store) const;

    // The stored layout over `built` (TouchLayout::MergedWith); `built` itself when none is
    // stored or the stored one does not read (logged).
    static framework::TouchLayout LoadLayout(const engine::SettingsStore& store,
                                             const framework::TouchLayout& built);
    static void SaveLayout(engine::SettingsStore& store, const framework::TouchLayout& layout);
    static void ForgetLayout(engine::SettingsStore& store);

private:
#ifdef __ANDROID__
    static constexpr bool kTouch = true;
#else
    static constexpr bool kTouch = false;
#endif
};

}  // namespace game
