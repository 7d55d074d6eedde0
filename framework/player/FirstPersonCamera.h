#pragma once
// FirstPersonCamera: puts the camera rig at the player's head every frame: the feet's
// position plus the motor's eye height and lean, with the step-ups and landings smoothed
// vertically only (sideways the view stays locked to the body, so strafing never swims),
// plus the walk bob (ViewAnimation x ViewBob) and the roll of leaning and strafing on the
// camera. It is the framework's own first-person view, for the test range and for games
// that need nothing more; a game with its own camera controller disables it.
//
// Hooks: Start (finds the player), LateUpdate (after the motor moved the body).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace framework {

class PlayerMotor;
class ViewAnimation;
class ViewBob;

class FirstPersonCamera : public engine::Component {
public:
    float verticalSmoothTime = 0.06f;  // seconds
    float leanRoll = 10.0f;            // degrees at full lean
    float snapDistance = 2.0f;         // a jump of the body this far is a teleport: no smoothing

    engine::Handle<PlayerMotor> motor;                 // set by the template, else found
    engine::Handle<engine::SceneObject> cameraObject;  // the main camera, a child of the rig
    engine::Handle<ViewBob> bob;
    engine::Handle<ViewAnimation> animation;

    void Start() override;
    void LateUpdate() override;

    // Puts the rig at the head now, without smoothing.
    void Snap();

private:
    glm::vec3 HeadTarget() const;

    float smoothY_ = 0.0f;
    float velocityY_ = 0.0f;
    glm::vec3 lastFeet_{0.0f};
    bool placed_ = false;
};

}  // namespace framework
