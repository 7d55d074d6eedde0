#pragma once
// TouchLookPad: the look area: a finger dragging over it turns the view. Each frame's
// finger movement, in canvas units (so a swipe turns the same on any screen), times
// `sensitivity`, is written to two named axes; they read 0 again after the frame's
// updates (LateUpdate), so a still finger holds the view still. Any number of other
// fingers may work the stick and the buttons meanwhile.
//
// Hooks: LateUpdate (clears the frame's look), OnDisable. Pointer calls: press, drag, release.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiPointerHandler.h"

namespace framework {

class TouchLookPad : public engine::Component, public engine::UiPointerHandler {
public:
    std::string axisX = "Look X";
    std::string axisY = "Look Y";
    float sensitivity = 0.09f;  // axis units per canvas unit dragged

    bool Active() const { return pointer_ >= 0; }

    void LateUpdate() override;
    void OnDisable() override;
    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPress(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnRelease(const engine::PointerEvent& event, bool inside) override;

private:
    void Write(glm::vec2 value);
    glm::vec2 pending_{0.0f};
    int pointer_ = -1;
};

}  // namespace framework
