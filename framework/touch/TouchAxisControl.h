#pragma once
// TouchAxisControl: the base of the on-screen controls that one finger works at a time and
// that write two named axes of engine::Input (the move stick, the look pad). It keeps which
// finger holds the control and hands on only that finger's press, drag and release; a
// second finger landing on it meanwhile is ignored. Drags start at once (no threshold).
//
// Hooks: none of its own. Pointer calls: press, drag, release, passed on as Pressed,
// Dragged and Released.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {
class Input;
}

namespace framework {

class TouchAxisControl : public engine::Component, public engine::UiPointerHandler {
public:
    std::string axisX;
    std::string axisY;

    bool Active() const { return pointer_ >= 0; }

    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPress(const engine::PointerEvent& event) final;
    void OnDrag(const engine::PointerEvent& event) final;
    void OnRelease(const engine::PointerEvent& event, bool inside) final;

protected:
    TouchAxisControl(std::string x, std::string y);

    // The holding finger's calls; by Released it no longer holds the control.
    virtual void Pressed(const engine::PointerEvent& event) = 0;
    virtual void Dragged(const engine::PointerEvent& event) = 0;
    virtual void Released() = 0;

    // Forgets the finger without a Released call, for OnDisable.
    void LetGo() { pointer_ = -1; }
    // Screen pixels in canvas units, so a swipe means the same on any screen.
    glm::vec2 ToCanvas(glm::vec2 screenDelta) const;
    // Writes `value` to the two axes; returns the Input system, nullptr when there is none.
    engine::Input* WriteAxes(glm::vec2 value);

private:
    int pointer_ = -1;
};

}  // namespace framework
