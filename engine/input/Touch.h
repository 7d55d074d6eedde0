#pragma once
// Touch: one finger (or the held left mouse button, id 0) as seen in this frame.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;  // 0: the mouse; fingers count from 1, a freed id is reused
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};  // screen pixels, origin at the bottom left
    glm::vec2 delta{0.0f};     // movement since the last frame, pixels
};

}  // namespace engine
