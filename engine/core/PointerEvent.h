#pragma once
// PointerEvent: one touch or mouse event delivered to a widget or to a collider's object.
#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
    int pointerId = 0;         // touch id; 0 for the mouse
    glm::vec2 position{0.0f};  // screen pixels, origin at the bottom left
    glm::vec2 delta{0.0f};     // movement since the last event of this pointer
};

}  // namespace engine
