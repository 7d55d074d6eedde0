#pragma once
// PointerState: one pointer in one frame, as Input hands it to the interface layer and to
// the collider routing: a touch (the held left mouse button is touch 0) or the hovering
// mouse. The layer sets takenByLayer when the pointer is over or held by a widget, so the
// scene below gets nothing from it.
#include <glm/vec2.hpp>

namespace engine {

struct PointerState {
    int id = 0;                // touch id; 0 for the mouse
    glm::vec2 position{0.0f};  // screen pixels, origin at the bottom left
    glm::vec2 delta{0.0f};     // movement since the last frame
    bool hover = false;        // the mouse with no button held: it only moves
    bool pressed = false;      // went down this frame
    bool released = false;     // went up (or was cancelled) this frame
    bool cancelled = false;    // lost, not lifted: no click
    bool takenByLayer = false;
};

}  // namespace engine
