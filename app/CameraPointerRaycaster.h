#pragma once
// CameraPointerRaycaster: what a touch that no widget took lands on in the 3D scene — the
// nearest collider along the main camera's ray through the touch, on the default query
// layers (so 3D menu buttons and pickable props receive their pointer hooks).
#include "engine/input/PointerRaycaster.h"

namespace app {

class CameraPointerRaycaster : public engine::PointerRaycaster {
public:
    engine::SceneObject* ObjectAt(engine::World& world, glm::vec2 screenPosition) override;
};

}  // namespace app
