#include "framework/touch/TouchLookPad.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace framework {

void TouchLookPad::Write(glm::vec2 value) {
    if (auto* input = GetWorld().System<engine::Input>()) {
        input->SetAxis(axisX, value.x);
        input->SetAxis(axisY, value.y);
    }
}

void TouchLookPad::OnPress(const engine::PointerEvent& event) {
    if (pointer_ >= 0) return;
    pointer_ = event.pointerId;
    pending_ = glm::vec2(0.0f);
}

void TouchLookPad::OnDrag(const engine::PointerEvent& event) {
    if (event.pointerId != pointer_) return;
    // Canvas units, so a swipe across the same share of any screen turns the same.
    float scale = 1.0f;
    if (const auto* rect = Object().GetComponent<engine::RectTransform>()) {
        if (const engine::Canvas* canvas = rect->GetCanvas(); canvas && canvas->ScaleFactor() > 0)
            scale = 1.0f / canvas->ScaleFactor();
    }
    // Pointer routing runs before the frame's updates: the turn is read this same frame.
    pending_ += event.delta * scale * sensitivity;
    Write(pending_);
}

void TouchLookPad::OnRelease(const engine::PointerEvent& event, bool /*inside*/) {
    if (event.pointerId != pointer_) return;
    pointer_ = -1;
}

void TouchLookPad::LateUpdate() {
    if (pending_ == glm::vec2(0.0f)) return;
    pending_ = glm::vec2(0.0f);
    Write(pending_);
}

void TouchLookPad::OnDisable() {
    pointer_ = -1;
    pending_ = glm::vec2(0.0f);
    Write(pending_);
}

}  // namespace framework
