/*
 * Sums the walk cycle, the sprint dip and the camera's offsets into a fresh gunBobOffset on each
 * frame in which time advances.
 */
#include "framework/player/ViewBob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/ViewAnimation.h"

namespace framework {

void ViewBob::Start() {
    motor_ = Object().GetComponent<PlayerMotor>();
    if (!motor_) motor_ = GetWorld().FindObjectOfType<PlayerMotor>();
    if (!animation) animation = GetWorld().FindObjectOfType<ViewAnimation>();
}

void ViewBob::Update() {
    const float dt = Time().DeltaTime();
    if (dt <= 0.0f) return;
    glm::vec3 offset(0.0f);
    if (const ViewAnimation* a = animation.Get()) {
        // A figure eight: the gun swings across once per stride pair and dips each step.
        offset.x = std::sin(a->cycle) * gunBobAmt.x * a->intensity;
        // The absolute sine peaks twice per cycle and the minus keeps this term at or below zero:
        // at intensity 1 the gun dips up to 0.018 m.
        offset.y = -std::fabs(std::sin(a->cycle)) * gunBobAmt.y * 2.0f * a->intensity;
    }
    const bool sprint = motor_ && motor_->sprinting;
    // Eases in and out at 8 per second; the cap stops a frame longer than 0.125 s from
    // overshooting.
    sprintDip_ += ((sprint ? sprintGunDip : 0.0f) - sprintDip_) * std::min(1.0f, 8.0f * dt);
    offset.y += raise - sprintDip_ + jumpAmount;
    offset.x += side;
    gunBobOffset = offset;
}

}  // namespace framework
