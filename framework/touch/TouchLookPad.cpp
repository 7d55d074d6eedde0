#include "framework/touch/TouchLookPad.h"

namespace framework {

void TouchLookPad::Pressed(const engine::PointerEvent& /*event*/) {
    pending_ = glm::vec2(0.0f);
}

void TouchLookPad::Dragged(const engine::PointerEvent& event) {
    AddDrag(event.delta);
}

void TouchLookPad::AddDrag(glm::vec2 screenDelta) {
    // Pointer routing runs before the frame's updates: the turn is read this same frame.
    pending_ += ToCanvas(screenDelta) * sensitivity;
    WriteAxes(pending_);
}

void TouchLookPad::LateUpdate() {
    if (pending_ == glm::vec2(0.0f)) return;
    pending_ = glm::vec2(0.0f);
    WriteAxes(pending_);
}

void TouchLookPad::OnDisable() {
    LetGo();
    pending_ = glm::vec2(0.0f);
    WriteAxes(pending_);
}

}  // namespace framework
