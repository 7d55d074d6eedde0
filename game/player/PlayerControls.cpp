/*
 * Pushes stored options into the live components and moves the touch controls to the stored
 * layout. Both start from the progress store, so saving or resetting a layout changes the store
 * first and then runs the same apply step as Start. The layout found before the first apply is
 * kept in built_ and serves as the base for each later one.
 */
#include "game/player/PlayerControls.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/npc/AimAssist.h"
#include "framework/player/LookController.h"
#include "framework/player/PlayerVitals.h"
#include "framework/touch/TouchInput.h"
#include "framework/touch/TouchLayoutSlot.h"
#include "game/core/ControlSettings.h"
#include "game/core/ProgressStore.h"

namespace game {

// ApplyUnder casts one enum straight to the other, so their values must agree. This checks High
// alone; the other levels have to be kept in step by hand.
static_assert(static_cast<int>(ControlSettings::AimAssist::High) ==
              static_cast<int>(framework::AimAssist::Level::High));

void PlayerControls::Start() {
    Apply();
}

void PlayerControls::Apply() {
    Apply(ControlSettings::Load(ProgressStore::Of(*this)));
    ApplyStoredLayout();
}

void PlayerControls::ApplyAll(engine::World& world) {
    for (PlayerControls* controls : world.FindObjectsOfType<PlayerControls>()) controls->Apply();
}

// Searches the player's own roots first and the whole world only when they hold none. The result
// can be null, and it is passed on to TouchLayout as it is.
framework::TouchInput* PlayerControls::Touch() const {
    for (engine::SceneObject* root : Roots()) {
        if (auto* touch = root->GetComponentInChildren<framework::TouchInput>(true)) return touch;
    }
    return GetWorld().FindObjectOfType<framework::TouchInput>();
}

std::vector<framework::TouchLayoutSlot*> PlayerControls::Slots() const {
    // The play HUD's buttons only: a layout editor's discs are slots too.
    engine::SceneObject* hud = GetWorld().FindWithTag("HudMenu");
    if (!hud) return {};
    return hud->GetComponentsInChildren<framework::TouchLayoutSlot>(true);
}

framework::TouchLayout PlayerControls::Layout() const {
    return framework::TouchLayout::From(Touch(), Slots());
}

// Until built_ is filled no stored layout has been applied by this component, so the current
// layout still stands for the built one.
framework::TouchLayout PlayerControls::BuiltLayout() const {
    return built_ ? *built_ : Layout();
}

void PlayerControls::ApplyStoredLayout() {
    // Captured once, before ApplyTo moves anything. Taking it again later would record the moved
    // controls as the built layout, and a reset could no longer undo them.
    if (!built_) built_ = Layout();
    // The built layout too: a reset puts back what a stored one moved.
    ControlSettings::LoadLayout(ProgressStore::Of(*this), *built_).ApplyTo(Touch(), Slots());
}

void PlayerControls::SaveLayout(const framework::TouchLayout& layout) {
    ControlSettings::SaveLayout(ProgressStore::Of(*this), layout);
    ApplyStoredLayout();
}

void PlayerControls::ResetLayout() {
    ControlSettings::ForgetLayout(ProgressStore::Of(*this));
    ApplyStoredLayout();
}

std::vector<engine::SceneObject*> PlayerControls::Roots() const {
    // The camera rig leaves the body when play starts (PlayerVitals::detachRoot).
    std::vector<engine::SceneObject*> roots{&Object()};
    if (const auto* vitals = Object().GetComponent<framework::PlayerVitals>()) {
        engine::SceneObject* rig = vitals->cameraRig.Get();
        // A rig still below the body is already covered by the first root; adding it would visit
        // its components twice.
        if (rig && !rig->IsDescendantOf(Object())) roots.push_back(rig);
    }
    return roots;
}

void PlayerControls::Apply(const ControlSettings& s) {
    for (engine::SceneObject* root : Roots()) ApplyUnder(*root, s);
    // Haptics belong to the world's input system, not to a rig, so they are set once outside the
    // loop.
    if (auto* input = GetWorld().System<engine::Input>()) input->SetHapticsEnabled(s.haptics);
}

void PlayerControls::ApplyUnder(engine::SceneObject& root, const ControlSettings& s) {
    for (framework::LookController* look :
         root.GetComponentsInChildren<framework::LookController>(true)) {
        // Percentages become factors: 150 gives 1.5 and 100 gives 1.
        look->sensitivityScale = static_cast<float>(s.lookXPercent) / 100.0f;
        look->sensitivityScaleY = static_cast<float>(s.lookYPercent) / 100.0f;
        look->aimScale = static_cast<float>(s.aimPercent) / 100.0f;
        look->invertY = s.invertY;
        look->curve = s.accelerated ? framework::LookController::ResponseCurve::Accelerated
                                    : framework::LookController::ResponseCurve::Linear;
        look->gyroScale = s.gyro == ControlSettings::Gyro::Off
                              ? 0.0f
                              : static_cast<float>(s.gyroPercent) / 100.0f;
        // True for Off as well, where the scale above is already zero.
        look->gyroOnlyWhileAiming = s.gyro != ControlSettings::Gyro::Always;
    }
    for (framework::AimAssist* assist : root.GetComponentsInChildren<framework::AimAssist>(true)) {
        assist->level = static_cast<framework::AimAssist::Level>(s.aimAssist);
        assist->autoFire = s.autoFire;
    }
}

}  // namespace game
