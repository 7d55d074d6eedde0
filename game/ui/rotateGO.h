#pragma once
// rotateGO: a model the player turns: a finger moving inside the middle of the screen
// (`rect`, set before the first frame: the screen without its outer 17.5 % left and right
// and 20 % top and bottom) turns it about its own up axis; a drag on its collider turns it
// about its own right and up axes.
//
// Hooks: Start (the rectangle), Update (the finger), OnPointerDrag. Reads Input.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace game {

class rotateGO : public engine::Component {
public:
    float rotSpeed = 0.5f;
    engine::UiRect rect;  // screen pixels

    static constexpr float kDegToRad = 0.017453292f;

    void Start() override;
    void Update() override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
};

}  // namespace game
