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
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace framework {

class PlayerInput;

class LookController : public engine::Component {
public:
    // --- settings ---
    float sensitivityX = 2.0f;  // degrees per look-axis unit
    float sensitivityY = 1.6f;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    float smoothing = 0.02f;        // seconds of a light filter on the raw look; 0: none
    float recoilRecovery = 9.0f;    // recoil spring back, 1/s
    float sensitivityScale = 1.0f;  // the player's setting
    float zoomScale = 1.0f;         // written by the weapon set: finer look while aiming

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
    // Faces the view this way at once (a spawn).
    void SetYawPitch(float yaw, float pitch);

private:
    float filteredX_ = 0.0f;
    float filteredY_ = 0.0f;
};

}  // namespace framework
