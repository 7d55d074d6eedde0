#include "framework/player/PlayerInput.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace framework {

namespace {

void DefineButtonIfMissing(engine::Input& input, const std::string& name, engine::KeyCode key,
                           engine::KeyCode alt = engine::KeyCode::None,
                           engine::GamepadAxis trigger = engine::GamepadAxis::None) {
    if (!input.HasButton(name))
        input.DefineButton(
            name, engine::ButtonBinding{key, alt, -1, engine::GamepadButton::None, trigger});
}

void DefineAxisIfMissing(engine::Input& input, const std::string& name) {
    // Code-only: the touch look area writes it; no key or mouse feeds it.
    if (!input.HasAxis(name)) {
        engine::AxisBinding binding;
        binding.source = engine::AxisBinding::Source::Keys;
        input.DefineAxis(name, binding);
    }
}

}  // namespace

void PlayerInput::OnCreate() {
    engine::Input* input = GetWorld().System<engine::Input>();
    if (!input) return;
    // The engine binds the common actions; these are the player's own. Desktop keys:
    // left Ctrl fires, Z/X lean, P prone, F melee, Tab the previous weapon. Fire has no
    // mouse button: on desktop the left button drags the look area, as a finger does.
    DefineButtonIfMissing(*input, names.fire, engine::KeyCode::LeftControl, engine::KeyCode::None,
                          engine::GamepadAxis::RightTrigger);
    DefineButtonIfMissing(*input, names.prone, engine::KeyCode::P);
    DefineButtonIfMissing(*input, names.leanLeft, engine::KeyCode::Z);
    DefineButtonIfMissing(*input, names.leanRight, engine::KeyCode::X);
    DefineButtonIfMissing(*input, names.melee, engine::KeyCode::F);
    DefineButtonIfMissing(*input, names.previousWeapon, engine::KeyCode::Tab);
    DefineAxisIfMissing(*input, names.lookX);
    DefineAxisIfMissing(*input, names.lookY);
    // The lightweight weapon set fires on "Fire1": the same key, and no mouse button either.
    input->DefineButton(
        "Fire1", engine::ButtonBinding{engine::KeyCode::LeftControl, engine::KeyCode::None, -1});
}

void PlayerInput::Update() {
    Refresh();
}

void PlayerInput::Clear() {
    moveX = moveY = lookX = lookY = 0.0f;
    fireHeld = firePressed = aimHeld = jumpPressed = crouchPressed = pronePressed = false;
    sprintHeld = leanLeftHeld = leanRightHeld = meleePressed = grenadeHeld = false;
    grenadePressed = usePressed = reloadPressed = toggleCameraPressed = false;
    toggleCameraHeld = nextWeaponPressed = previousWeaponPressed = false;
    selectSlotPressed = -1;
}

void PlayerInput::Refresh() {
    const long long frame = Time().FrameCount();
    if (frame == readFrame_) return;
    readFrame_ = frame;
    Clear();
    const engine::Input* input = GetWorld().System<engine::Input>();
    if (!input || !inputEnabled) return;

    auto axis = [&](const std::string& name) {
        return name.empty() || !input->HasAxis(name) ? 0.0f : input->GetAxis(name);
    };
    auto held = [&](const std::string& name) {
        return !name.empty() && input->HasButton(name) && input->GetButton(name);
    };
    auto down = [&](const std::string& name) {
        return !name.empty() && input->HasButton(name) && input->GetButtonDown(name);
    };

    moveX = glm::clamp(axis(names.moveX), -1.0f, 1.0f);
    moveY = glm::clamp(axis(names.moveY), -1.0f, 1.0f);
    lookX = axis(names.lookX);
    lookY = axis(names.lookY);
    // A pad's stick is a rate, a finger's drag a distance: the stick turns by time, squared
    // so a small push aims finely.
    const float dt = Time().DeltaTime();
    const auto curve = [](float v) { return v * std::fabs(v); };
    lookX += curve(axis(names.padLookX)) * padLookSpeed * dt;
    lookY += curve(axis(names.padLookY)) * padLookSpeed * dt;
    fireHeld = held(names.fire) || autoFire;
    firePressed = down(names.fire) || autoFire;
    aimHeld = held(names.aim);
    jumpPressed = down(names.jump);
    crouchPressed = down(names.crouch);
    pronePressed = down(names.prone);
    sprintHeld = held(names.sprint);
    leanLeftHeld = held(names.leanLeft);
    leanRightHeld = held(names.leanRight);
    meleePressed = down(names.melee);
    grenadeHeld = held(names.grenade);
    grenadePressed = down(names.grenade);
    usePressed = down(names.use);
    reloadPressed = down(names.reload);
    toggleCameraPressed = down(names.toggleCamera);
    toggleCameraHeld = held(names.toggleCamera);
    nextWeaponPressed = down(names.nextWeapon);
    previousWeaponPressed = down(names.previousWeapon);
    for (int n = 1; n <= 10; ++n) {
        const auto key =
            static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + (n % 10));
        if (input->GetKeyDown(key)) selectSlotPressed = n;
    }
}

}  // namespace framework
