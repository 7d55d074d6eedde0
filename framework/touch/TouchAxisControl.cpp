/*
 * Lets one finger own the control from press to release and gives derived controls the helpers to
 * turn its movement into axis values. The stored pointer id is the whole state, with -1 for no
 * finger, so pointer ids must not be negative.
 */
#include "framework/touch/TouchAxisControl.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace framework {

TouchAxisControl::TouchAxisControl(std::string x, std::string y)
    : axisX(std::move(x)), axisY(std::move(y)) {}

void TouchAxisControl::OnPress(const engine::PointerEvent& event) {
    if (pointer_ >= 0) return;
    pointer_ = event.pointerId;
    Pressed(event);
}

void TouchAxisControl::OnDrag(const engine::PointerEvent& event) {
    if (event.pointerId == pointer_) Dragged(event);
}

void TouchAxisControl::OnRelease(const engine::PointerEvent& event, bool /*inside*/) {
    if (event.pointerId != pointer_) return;
    // Cleared before the call, so Active() is already false inside Released.
    pointer_ = -1;
    Released();
}

glm::vec2 TouchAxisControl::ToCanvas(glm::vec2 screenDelta) const {
    if (const auto* rect = Object().GetComponent<engine::RectTransform>()) {
        // A 100-pixel swipe at a scale of 2 gives 50 units; without a canvas or a positive scale
        // the pixels pass unchanged.
        if (const engine::Canvas* canvas = rect->GetCanvas(); canvas && canvas->ScaleFactor() > 0)
            return screenDelta / canvas->ScaleFactor();
    }
    return screenDelta;
}

engine::Input* TouchAxisControl::WriteAxes(glm::vec2 value) {
    auto* input = GetWorld().System<engine::Input>();
    if (!input) return nullptr;
    input->SetAxis(axisX, value.x);
    input->SetAxis(axisY, value.y);
    return input;
}

}  // namespace framework
