#pragma once
// TouchLookPad: the look area: a finger dragging over it turns the view. Each frame's
// finger movement, in canvas units (so a swipe turns the same on any screen), times
// `sensitivity`, is written to two named axes; they read 0 again after the frame's
// updates (LateUpdate), so a still finger holds the view still. Any number of other
// fingers may work the stick and the buttons meanwhile.
//
// Hooks: LateUpdate (clears the frame's look), OnDisable. Pointer calls (through
// TouchAxisControl): press, drag, release.
#include <glm/vec2.hpp>

#include "framework/touch/TouchAxisControl.h"

namespace framework {

class TouchLookPad : public TouchAxisControl {
public:
    TouchLookPad() : TouchAxisControl("Look X", "Look Y") {}

    float sensitivity = 0.09f;  // axis units per canvas unit dragged

    // A drag of another control's finger (the fire button's), screen pixels, turns the
    // view as one on the pad would, this frame.
    void AddDrag(glm::vec2 screenDelta);

    void LateUpdate() override;
    void OnDisable() override;

protected:
    void Pressed(const engine::PointerEvent& event) override;
    void Dragged(const engine::PointerEvent& event) override;
    void Released() override {}

private:
    glm::vec2 pending_{0.0f};
};

}  // namespace framework
