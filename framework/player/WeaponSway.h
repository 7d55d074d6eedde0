#pragma once
// WeaponSway: the held weapon lags a little behind the look, on the weapon holder ("FPS
// Weapons"): turning moves and tilts the gun against the turn, and it springs back, so
// the gun feels held rather than glued to the screen. It is the one writer of the
// holder's local pose: rest + sway + ViewBob's gun bob + the camera's raise and side.
// The camera disables it in third person.
//
// Hooks: Start (rest pose, finds the LookController and ViewBob), LateUpdate (sway).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace framework {

class LookController;
class ViewBob;

class WeaponSway : public engine::Component {
public:
    float swayAmount = 0.0025f;  // metres per degree turned this frame
    float maxSway = 0.04f;       // metres
    float tiltAmount = 0.35f;    // degrees of roll per degree turned
    float returnSpeed = 8.0f;    // 1/s
    float zoomedFactor = 0.2f;   // share of the sway kept while aiming

    // Written by the camera, metres.
    float localRaise = 0.0f;
    float localSide = 0.0f;
    bool zoomed = false;  // written by the weapon set

    engine::Handle<LookController> look;  // set by the template, else found at Start
    engine::Handle<ViewBob> bob;

    void Start() override;
    void LateUpdate() override;

    glm::vec3 RestPosition() const { return restPosition_; }

private:
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset_{0.0f};
    float tilt_ = 0.0f;
};

}  // namespace framework
