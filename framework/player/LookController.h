#pragma once
// LookController: turns the view from the look input. It sits on the camera rig (the
// main camera's parent) and sets the rig's rotation from its yaw (rotationX) and pitch
// (rotationY) plus the weapon's recoil kick, which springs back on its own. The player's
// body follows the yaw (PlayerMotor reads it). Touch look is immediate, no smoothing
// beyond one light filter, because a lagging view reads as a slow phone.
//
// Hooks: Start (finds PlayerInput), Update (look). The game's camera writes the fields
// below while it orbits in third person; the rig's rotation is left to it then.
// Angles in degrees; engine Euler order: pitch down is positive x, so the rig's Euler
// angles are (-(rotationY + recoilY), rotationX + recoilX, 0).
//
// The player's tuning: a scale for each axis, a multiplier while aiming (read as zoomed:
// the weapon set's zoomScale below 1), inverted vertical look, and a response curve
// (Accelerated: a slow drag turns down to half as far, for fine aim, a fast one up to
// half again as far). A gyroscope (engine::Input::GyroLook) turns the view too when
// gyroScale is above 0, always or only while aiming; it is never inverted, the phone is
// turned as the view is.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace framework {

class PlayerInput;

class LookController : public engine::Component {
public:
    enum class ResponseCurve { Linear, Accelerated };
    // Look units per second at which the accelerated curve turns as the linear one.
    static constexpr float kAccelReference = 60.0f;

    // --- settings ---
    float sensitivityX = 2.0f;  // degrees per look-axis unit
    float sensitivityY = 1.6f;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    float smoothing = 0.02f;         // seconds of a light filter on the raw look; 0: none
    float recoilRecovery = 9.0f;     // recoil spring back, 1/s
    float sensitivityScale = 1.0f;   // the player's setting, horizontal
    float sensitivityScaleY = 1.0f;  // the player's setting, vertical
    float aimScale = 1.0f;           // the player's setting, beside zoomScale while aiming
    bool invertY = false;
    ResponseCurve curve = ResponseCurve::Linear;
    float gyroScale = 0.0f;  // view degrees per degree the device turns; 0: off
    bool gyroOnlyWhileAiming = true;
    float zoomScale = 1.0f;  // written by the weapon set: finer look while aiming
    // Written by AimAssist: the share of the player's turn kept, and a follow turn in
    // degrees added each frame; 1 and none when it is off.
    float assistScale = 1.0f;
    glm::vec2 assistTurn{0.0f};

    engine::Handle<PlayerInput> input;  // set by the template, else found at Start

    // --- state, read and written by the camera ---
    float rotationX = 0.0f;  // yaw
    float rotationY = 0.0f;  // pitch, up positive
    float recoilX = 0.0f;
    float recoilY = 0.0f;
    float horizontalDelta = 0.0f;  // yaw change this frame
    float verticalDelta = 0.0f;
    bool thirdPerson = false;  // the camera orbits: the rig's rotation is its business
    bool idleRotate = false;   // with thirdPerson: the look orbits the camera, the body stays
    double playerMovedTime = 0.0;
    // Rest rotations the camera resets when it returns to first person.
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat xQuat{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat yQuat{1.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    void Update() override;

    // A weapon's kick: pitch up by `up` degrees, yaw by `side`.
    void AddRecoil(float up, float side);
    // Degrees turned per look unit now (x yaw, y pitch; y negative when inverted).
    glm::vec2 DegreesPerUnit() const;
    // The turn, degrees, for one frame's look input over `dt` seconds.
    glm::vec2 Turn(glm::vec2 look, float dt) const;
    bool Aiming() const { return zoomScale < 1.0f; }
    // Faces the view this way at once (a spawn).
    void SetYawPitch(float yaw, float pitch);

private:
    float filteredX_ = 0.0f;
    float filteredY_ = 0.0f;
};

}  // namespace framework
