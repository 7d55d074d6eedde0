#pragma once
// TouchStick: the on-screen move stick. A finger that lands on its area sets the stick's
// centre there (a floating stick: the thumb never misses it), and dragging moves the knob
// up to `radius` away; the offset over the radius, past a small dead zone and shaped so
// small pushes walk slowly, is written to two named axes (Input::SetAxis). Pushing the
// knob to the top of the rim holds the sprint button. Letting go centres it and writes 0.
//
// Hooks: OnDisable (lets go). Pointer calls (through TouchAxisControl): press, drag,
// release.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Handle.h"
#include "framework/touch/TouchAxisControl.h"

namespace engine {
class RectTransform;
}

namespace framework {

class TouchStick : public TouchAxisControl {
public:
    TouchStick() : TouchAxisControl("Horizontal", "Vertical") {}

    std::string sprintButton = "Run";  // empty: no sprint by push
    float radius = 90.0f;              // canvas units of full deflection
    float deadZone = 0.12f;            // share of the radius that reads 0
    float sprintThreshold = 0.92f;     // forward value that sprints

    engine::Handle<engine::RectTransform> knob;  // moved with the finger
    engine::Handle<engine::RectTransform> base;  // the ring, moved to where the finger lands

    glm::vec2 Value() const { return value_; }

    void OnDisable() override;

protected:
    void Pressed(const engine::PointerEvent& event) override;
    void Dragged(const engine::PointerEvent& event) override;
    void Released() override;

private:
    void Follow(glm::vec2 screen);
    void Write(glm::vec2 value);

    glm::vec2 centre_{0.0f};  // screen pixels
    glm::vec2 value_{0.0f};
    glm::vec2 baseRest_{0.0f};
    bool haveRest_ = false;
};

}  // namespace framework
