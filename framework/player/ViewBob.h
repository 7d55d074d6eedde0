#pragma once
// ViewBob: the walking bob of the view and the held weapon, on the player's root. It keeps
// the bob amounts and the roll settings the camera multiplies with ViewAnimation's walk
// cycle, and it works out the gun's bob: a figure-eight with each step, a dip when
// sprinting, plus the landing dip (jumpAmount) and the side and raise offsets the camera
// hands it. WeaponSway, the one writer of the weapon holder's pose, adds gunBobOffset.
//
// Hooks: Start (finds the motor and the walk cycle), Update (gun bob).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace framework {

class PlayerMotor;
class ViewAnimation;

class ViewBob : public engine::Component {
public:
    // Camera position bob, metres per unit of the walk cycle (x sideways, y up).
    glm::vec2 camPosBobAmt{0.035f, 0.05f};
    // Camera angle bob, degrees per unit (x yaw, y pitch, z roll).
    glm::vec3 camAngleBobAmt{0.3f, 0.6f, 0.5f};
    // Weapon bob, metres per unit.
    glm::vec2 gunBobAmt{0.012f, 0.009f};
    float rollReturnSpeed = 4.0f;
    float rollReturnSpeedSwim = 2.0f;
    float sprintStrafeRoll = 2.0f;
    float walkStrafeRoll = 1.0f;
    float slowMoLookRoll = 0.0f;
    float lookRoll = 0.01f;
    float swimLookRoll = 0.02f;
    float sprintGunDip = 0.06f;  // metres the gun drops while sprinting

    // Written by the camera: weapon offsets (metres) and the landing dip.
    float side = 0.0f;
    float raise = 0.0f;
    float jumpAmount = 0.0f;

    // Output: the gun's offset from its rest position this frame, holder-local metres.
    glm::vec3 gunBobOffset{0.0f};

    engine::Handle<ViewAnimation> animation;  // the camera rig's; set by the template

    void Start() override;
    void Update() override;

private:
    engine::Handle<PlayerMotor> motor_;
    float sprintDip_ = 0.0f;
};

}  // namespace framework
