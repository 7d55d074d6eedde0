#pragma once
// ScreenAnchor: keeps an interface object over a point of the world, as a target's health
// bar floats over the target. Every frame, after the camera has moved, it places its
// `follower` (an object with a RectTransform anchored at the bottom left of a full-screen
// canvas) at the main camera's screen point of its own object's position plus `offset`,
// and hides the follower while that point is behind the camera, off the screen, farther
// than `maxDistance`, or (with hideWhenHidden) while something else stands on the line of
// sight from the camera to its object.
//
// Hooks: LateUpdate. Talks to the main Camera, the physics ray cast and the follower's
// RectTransform.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace framework {

class ScreenAnchor : public engine::Component {
public:
    engine::Handle<engine::SceneObject> follower;
    glm::vec3 offset{0.0f, 2.0f, 0.0f};  // metres, world axes
    float maxDistance = 45.0f;           // metres from the camera
    bool hideWhenHidden = true;

    void LateUpdate() override;

private:
    bool InSight(glm::vec3 eye) const;
};

}  // namespace framework
