/*
 * Each frame's look input is scaled by sensitivity and aim, mixed with assist and gyro turn,
 * filtered, then added to yaw and pitch. Recoil is kept in its own pair of angles and joined to
 * them only when the rig's rotation is built, so as it decays the view returns to where the player
 * was aiming. In third person the angles are still updated but the rig is not turned.
 */
#include "framework/player/LookController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/player/PlayerInput.h"

namespace framework {

void LookController::Start() {
    if (!input) input = GetWorld().FindObjectOfType<PlayerInput>();
    originalRotation = GetTransform().LocalRotation();
}

void LookController::SetYawPitch(float yaw, float pitch) {
    rotationX = yaw;
    rotationY = std::clamp(pitch, minPitch, maxPitch);
    // Drops turn still held in the filter, which would otherwise drift the new heading over the
    // next frames.
    filteredX_ = filteredY_ = 0.0f;
    if (!thirdPerson)
        GetTransform().SetRotation(engine::Transform::FromEuler({-rotationY, rotationX, 0.0f}));
}

void LookController::AddRecoil(float up, float side) {
    recoilY += up;
    recoilX += side;
}

glm::vec2 LookController::DegreesPerUnit() const {
    const float aim = zoomScale * (Aiming() ? aimScale : 1.0f);
    return {sensitivityX * sensitivityScale * aim,
            sensitivityY * sensitivityScaleY * aim * (invertY ? -1.0f : 1.0f)};
}

glm::vec2 LookController::Turn(glm::vec2 look, float dt) const {
    if (curve == ResponseCurve::Accelerated && dt > 0.0f) {
        const float speed = glm::length(look) / dt;
        // A drag at 60 units per second gives factor 1; 120 or more gives 1.5, and a near
        // standstill approaches 0.5.
        look *= std::clamp(0.5f + 0.5f * speed / kAccelReference, 0.5f, 1.5f);
    }
    return look * DegreesPerUnit();
}

void LookController::Update() {
    const float dt = Time().DeltaTime();
    float rawX = 0.0f, rawY = 0.0f;
    if (PlayerInput* in = input.Get()) {
        in->Refresh();
        // assistTurn is added after the scaling, so the player's sensitivity does not alter it.
        const glm::vec2 turn = Turn({in->lookX, in->lookY}, dt) * assistScale + assistTurn;
        rawX = turn.x;
        rawY = turn.y;
    }
    if (gyroScale > 0.0f && (!gyroOnlyWhileAiming || Aiming())) {
        if (const auto* devices = GetWorld().System<engine::Input>()) {
            const glm::vec2 gyro = devices->GyroLook() * gyroScale * dt;
            rawX += gyro.x;
            rawY += gyro.y;
        }
    }
    if (smoothing > 0.0f && dt > 0.0f) {
        // A one-pole filter on the per-frame turn: over a few frames it turns exactly as
        // far as the finger moved, it only eases the jitter of the finger's samples.
        const float a = 1.0f - std::exp(-dt / smoothing);
        filteredX_ += (rawX - filteredX_) * a;
        filteredY_ += (rawY - filteredY_) * a;
        horizontalDelta = filteredX_;
        verticalDelta = filteredY_;
    } else {
        horizontalDelta = rawX;
        verticalDelta = rawY;
    }
    rotationX += horizontalDelta;
    // fmod keeps the sign: 365 becomes 5 and -365 becomes -5, the same heading. horizontalDelta
    // does not show this jump.
    if (rotationX > 360.0f || rotationX < -360.0f) rotationX = std::fmod(rotationX, 360.0f);
    rotationY = std::clamp(rotationY + verticalDelta, minPitch, maxPitch);

    if (dt > 0.0f) {
        const float spring = std::exp(-recoilRecovery * dt);
        recoilX *= spring;
        recoilY *= spring;
    }
    if (!thirdPerson) {
        // The clamp covers the sum, so a kick near maxPitch cannot tip the view past it.
        const float pitch = std::clamp(rotationY + recoilY, minPitch, maxPitch);
        GetTransform().SetRotation(
            engine::Transform::FromEuler({-pitch, rotationX + recoilX, 0.0f}));
    }
}

}  // namespace framework
