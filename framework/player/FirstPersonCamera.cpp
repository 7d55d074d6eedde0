/*
 * The motor's feet position and lean go in and a camera pose comes out, with height treated apart
 * from x and z. Height passes through a damped spring whose state, smoothY_ and velocityY_, lasts
 * between frames, while x and z are copied straight. Snap resets that state, and LateUpdate calls
 * it before the spring runs, so a first placement or a long jump is not swept. Position goes to
 * the rig; bob angles and roll go to the child camera, leaving the rig's own rotation alone.
 */
#include "framework/player/FirstPersonCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/ViewAnimation.h"
#include "framework/player/ViewBob.h"

namespace framework {

namespace {

// Critically damped spring toward `target` (the usual smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e to the minus x, and stays stable on long frames. With smoothTime 0.06 and dt
    // 1/60, x is 0.56 and exp 0.57, so from rest about 11% of the gap closes in the first frame.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    return target + (change + temp) * exp;
}

}  // namespace

void FirstPersonCamera::Start() {
    if (!motor) motor = GetWorld().FindObjectOfType<PlayerMotor>();
    if (!bob && motor) bob = motor->Object().GetComponent<ViewBob>();
    if (!animation) animation = Object().GetComponent<ViewAnimation>();
    if (!cameraObject) {
        if (auto* camera = Object().GetComponentInChildren<engine::Camera>())
            cameraObject = &camera->Object();
    }
    Snap();
}

glm::vec3 FirstPersonCamera::HeadTarget() const {
    const engine::Transform& body = motor->GetTransform();
    return body.Position() + body.Right() * motor->leanPos;
}

void FirstPersonCamera::Snap() {
    // Without a motor placed_ stays false, so LateUpdate snaps once one is assigned.
    if (!motor) return;
    const glm::vec3 head = HeadTarget();
    smoothY_ = head.y;
    velocityY_ = 0.0f;
    lastFeet_ = motor->GetTransform().Position();
    placed_ = true;
    GetTransform().SetPosition(head + glm::vec3(0.0f, motor->midPos, 0.0f));
}

void FirstPersonCamera::LateUpdate() {
    PlayerMotor* m = motor.Get();
    const float dt = Time().DeltaTime();
    if (!m || dt <= 0.0f) return;
    const glm::vec3 feet = m->GetTransform().Position();
    if (!placed_ || glm::distance(feet, lastFeet_) > snapDistance) Snap();
    lastFeet_ = feet;

    const glm::vec3 head = HeadTarget();
    smoothY_ = SmoothDamp(smoothY_, head.y, velocityY_, verticalSmoothTime, dt);
    // Eye height is added after the spring because the motor already eases midPos; smoothing it
    // twice would make crouching lag.
    glm::vec3 position(head.x, smoothY_ + m->midPos, head.z);

    glm::vec3 angles(0.0f);
    if (const ViewAnimation* a = animation.Get()) {
        const ViewBob* b = bob.Get();
        const glm::vec2 posAmt = b ? b->camPosBobAmt : glm::vec2(0.0f);
        const glm::vec3 angAmt = b ? b->camAngleBobAmt : glm::vec3(0.0f);
        position += m->GetTransform().Right() * (a->camPosAnim.x * posAmt.x);
        position.y += a->camPosAnim.y * posAmt.y;
        // The animation's y drives pitch and its x drives yaw, to match the Euler order.
        angles = glm::vec3(a->camAngleAnim.y * angAmt.y, a->camAngleAnim.x * angAmt.x,
                           a->camAngleAnim.z * angAmt.z);
    }
    GetTransform().SetPosition(position);

    if (engine::SceneObject* camera = cameraObject.Get()) {
        const ViewBob* b = bob.Get();
        const float strafe = b ? (m->sprinting ? b->sprintStrafeRoll : b->walkStrafeRoll) : 0.0f;
        angles.z -= m->leanAmount * leanRoll + m->inputX * strafe;
        camera->transform.SetLocalRotation(engine::Transform::FromEuler(angles));
    }
}

}  // namespace framework
