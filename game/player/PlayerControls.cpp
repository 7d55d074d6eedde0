#include "game/player/PlayerControls.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/npc/AimAssist.h"
#include "framework/player/LookController.h"
#include "framework/touch/TouchInput.h"
#include "game/core/ControlSettings.h"
#include "game/core/ProgressStore.h"

namespace game {

static_assert(static_cast<int>(ControlSettings::AimAssist::High) ==
              static_cast<int>(framework::AimAssist::Level::High));

void PlayerControls::Start() {
    Apply();
}

void PlayerControls::Apply() {
    Apply(ControlSettings::Load(ProgressStore::Of(*this)));
    ApplyStoredLayout();
}

framework::TouchInput* PlayerControls::Touch() const {
    if (auto* own = Object().GetComponentInChildren<framework::TouchInput>(true)) return own;
    return GetWorld().FindObjectOfType<framework::TouchInput>();
}

framework::TouchLayout PlayerControls::Layout() const {
    const framework::TouchInput* touch = Touch();
    return touch ? framework::TouchLayout::From(*touch) : framework::TouchLayout{};
}

framework::TouchLayout PlayerControls::BuiltLayout() const {
    return built_ ? *built_ : Layout();
}

void PlayerControls::ApplyStoredLayout() {
    framework::TouchInput* touch = Touch();
    if (!touch) return;
    if (!built_) built_ = framework::TouchLayout::From(*touch);
    const std::string text = ProgressStore::Of(*this).GetString(kTouchLayout, "");
    if (text.empty()) {
        // Nothing of the player's: what was built stays as it stands, unless a stored
        // layout was put over it in this run (a reset).
        if (appliedStored_) built_->ApplyTo(*touch);
        appliedStored_ = false;
        return;
    }
    std::string error;
    if (auto layout = framework::TouchLayout::FromText(text, error)) {
        layout->ApplyTo(*touch);
        appliedStored_ = true;
        return;
    }
    engine::Log::Warn("controls: the stored touch layout does not read ({}); the built one is used",
                      error);
    if (appliedStored_) built_->ApplyTo(*touch);
    appliedStored_ = false;
}

void PlayerControls::SaveLayout(const framework::TouchLayout& layout) {
    ProgressStore::Of(*this).SetString(kTouchLayout, layout.ToText());
    ApplyStoredLayout();
}

void PlayerControls::ResetLayout() {
    ProgressStore::Of(*this).SetString(kTouchLayout, "");
    ApplyStoredLayout();
}

void PlayerControls::Apply(const ControlSettings& s) {
    for (framework::LookController* look :
         Object().GetComponentsInChildren<framework::LookController>(true)) {
        look->sensitivityScale = static_cast<float>(s.lookXPercent) / 100.0f;
        look->sensitivityScaleY = static_cast<float>(s.lookYPercent) / 100.0f;
        look->aimScale = static_cast<float>(s.aimPercent) / 100.0f;
        look->invertY = s.invertY;
        look->curve = s.accelerated ? framework::LookController::ResponseCurve::Accelerated
                                    : framework::LookController::ResponseCurve::Linear;
        look->gyroScale = s.gyro == ControlSettings::Gyro::Off
                              ? 0.0f
                              : static_cast<float>(s.gyroPercent) / 100.0f;
        look->gyroOnlyWhileAiming = s.gyro != ControlSettings::Gyro::Always;
    }
    for (framework::AimAssist* assist :
         Object().GetComponentsInChildren<framework::AimAssist>(true)) {
        assist->level = static_cast<framework::AimAssist::Level>(s.aimAssist);
        assist->autoFire = s.autoFire;
    }
    if (auto* input = GetWorld().System<engine::Input>()) input->SetHapticsEnabled(s.haptics);
}

}  // namespace game
