#include "game/player/PlayerControls.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/npc/AimAssist.h"
#include "framework/player/LookController.h"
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
