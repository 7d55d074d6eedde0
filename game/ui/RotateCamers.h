#pragma once
// RotateCamers: a menu camera that circles a centre point about the world's up axis: it
// idles at cameraRotateSpeed x 0.02 degrees a frame (0.1 with the defaults) and follows
// one moving finger at up to cameraRotateSpeed x 2 degrees a frame, easing between the two;
// the main camera's field of view narrows to 50 degrees while a finger drags and widens
// back to 60 when it lets go. A finger resting still keeps both as they are. Steps are per
// frame; the easing follows the frame time.
//
// Hook: Update. Reads Input; writes its own transform and the main camera's field of view.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class RotateCamers : public engine::Component {
public:
    float x = 0.0f;  // this frame's orbit step, degrees
    float cameraRotateSpeed = 5.0f;
    engine::Handle<engine::SceneObject> GO;  // editor: the orbit centre

    static constexpr float kDragFov = 50.0f;
    static constexpr float kIdleFov = 60.0f;

    void Update() override;
};

}  // namespace game
