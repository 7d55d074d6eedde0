/*
 * Update first eases the orbit step and the field of view according to the touches, then swings
 * the camera around the centre by that step. The step x is kept between frames, which makes the
 * motion glide. Without a centre the easing still runs but the transform stays put.
 */
#include "game/ui/RotateCamers.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// The clamp makes a long frame land on the target instead of passing it.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void RotateCamers::Update() {
    const engine::Input* input = GetWorld().System<engine::Input>();
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    const float dt = Time().DeltaTime();
    const int fingers = input ? input->TouchCount() : 0;
    if (fingers == 1) {
        const engine::Touch& touch = input->GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            // A delta of 10 counts as 2, so at speed 5 the goal is 10 degrees; with dt 0.02, x
            // covers 6 % of the gap this frame.
            x = Lerp(x, std::clamp(touch.delta.x, -2.0f, 2.0f) * cameraRotateSpeed, dt * 3.0f);
            if (camera) {
                const float fov = std::clamp(camera->FieldOfView(), kDragFov, kIdleFov);
                camera->SetFieldOfView(Lerp(fov, kDragFov, dt));
            }
        }
    } else {
        // Two or more fingers lead back to the idle step just as none does.
        x = Lerp(x, cameraRotateSpeed * 0.02f, dt * 3.0f);
        if (camera) camera->SetFieldOfView(Lerp(camera->FieldOfView(), kIdleFov, dt));
    }
    const engine::SceneObject* centre = GO.Get();
    if (!centre) return;
    // About the world's up axis through the centre: the position swings, the view turns.
    const glm::quat turn = glm::angleAxis(glm::radians(x), glm::vec3(0.0f, 1.0f, 0.0f));
    engine::Transform& self = GetTransform();
    const glm::vec3 pivot = centre->transform.Position();
    // Only the offset from the pivot is turned, so the distance to the centre is kept.
    self.SetPosition(pivot + turn * (self.Position() - pivot));
    self.SetRotation(turn * self.Rotation());
}

}  // namespace game
