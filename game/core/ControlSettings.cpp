/*
 * Moves the control options between the settings store and a ControlSettings value, one key per
 * option. Load passes each number through Read, which brings it into range before it becomes a
 * flag or an enum; Save writes the members as they are, so range checking happens on the way in.
 * The touch layout travels separately as text, with the built layout standing in when that text is
 * empty or cannot be parsed.
 */
#include "game/core/ControlSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace game {

namespace {

int Read(const engine::SettingsStore& store, std::string_view key, int fallback, int low,
         int high) {
    const int value = store.GetInt(key, fallback);
    if (value >= low && value <= high) return value;
    // With limits 10 to 400, a stored 900 becomes 400 and a stored 3 becomes 10. The store itself
    // is not corrected, so the warning returns on each load until a Save overwrites the value.
    const int clamped = std::clamp(value, low, high);
    engine::Log::Warn("controls: stored {} = {} is out of range {}..{}; {} is used", key, value,
                      low, high, clamped);
    return clamped;
}

}  // namespace

ControlSettings ControlSettings::Load(const engine::SettingsStore& store) {
    // Starts from the member defaults, which then serve as the fallback for each key read below.
    ControlSettings s;
    s.lookXPercent = Read(store, kLookX, s.lookXPercent, kMinPercent, kMaxPercent);
    s.lookYPercent = Read(store, kLookY, s.lookYPercent, kMinPercent, kMaxPercent);
    s.aimPercent = Read(store, kAim, s.aimPercent, kMinPercent, kMaxPercent);
    s.invertY = Read(store, kInvertY, s.invertY, 0, 1) != 0;
    s.accelerated = Read(store, kCurve, s.accelerated, 0, 1) != 0;
    // The limits 0 and 2 are the first and last enumerators, so the cast always yields a named
    // one; a new enumerator needs the upper limit raised too.
    s.aimAssist =
        static_cast<AimAssist>(Read(store, kAimAssist, static_cast<int>(s.aimAssist), 0, 2));
    s.autoFire = Read(store, kAutoFire, s.autoFire, 0, 1) != 0;
    s.gyro = static_cast<Gyro>(Read(store, kGyro, static_cast<int>(s.gyro), 0, 2));
    s.gyroPercent = Read(store, kGyroSensitivity, s.gyroPercent, kMinPercent, kMaxPercent);
    s.haptics = Read(store, kHaptics, s.haptics, 0, 1) != 0;
    return s;
}

void ControlSettings::Save(engine::SettingsStore& store) const {
    store.SetInt(kLookX, lookXPercent);
    store.SetInt(kLookY, lookYPercent);
    store.SetInt(kAim, aimPercent);
    store.SetInt(kInvertY, invertY ? 1 : 0);
    store.SetInt(kCurve, accelerated ? 1 : 0);
    store.SetInt(kAimAssist, static_cast<int>(aimAssist));
    store.SetInt(kAutoFire, autoFire ? 1 : 0);
    store.SetInt(kGyro, static_cast<int>(gyro));
    store.SetInt(kGyroSensitivity, gyroPercent);
    store.SetInt(kHaptics, haptics ? 1 : 0);
}

framework::TouchLayout ControlSettings::LoadLayout(const engine::SettingsStore& store,
                                                   const framework::TouchLayout& built) {
    const std::string text = store.GetString(kTouchLayout, "");
    if (text.empty()) return built;
    std::string error;
    // The parsed layout is merged over the built one instead of replacing it.
    if (auto layout = framework::TouchLayout::FromText(text, error))
        return built.MergedWith(*layout);
    engine::Log::Warn("controls: the stored touch layout does not read ({}); the built one is used",
                      error);
    return built;
}

void ControlSettings::SaveLayout(engine::SettingsStore& store,
                                 const framework::TouchLayout& layout) {
    store.SetString(kTouchLayout, layout.ToText());
}

void ControlSettings::ForgetLayout(engine::SettingsStore& store) {
    // Empty text is what LoadLayout takes as no stored layout, so the next load returns the built
    // one.
    store.SetString(kTouchLayout, "");
}

}  // namespace game
