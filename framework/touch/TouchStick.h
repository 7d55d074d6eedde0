#pragma once
// TouchStick: the on-screen move stick. A finger that lands on its area sets the stick's
// centre there (a floating stick: the thumb never misses it), and dragging moves the knob
// up to `radius` away; the offset over the radius, past a small dead zone and shaped so
// small pushes walk slowly, is written to two named axes (Input::SetAxis). Pushing the
// knob to the top of the rim holds the sprint button. Letting go centres it and writes 0.
//
// Hooks: OnDisable (lets go). Pointer calls: press, drag (no threshold), release.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {
class RectTransform;
}

namespace framework {

class TouchStick : public engine::Component, public engine::UiPointerHandler {
public:
    std::string axisX = "Horizontal";
    std::string axisY = "Vertical";
    std::string sprintButton = "Run";  // empty: no sprint by push
    float radius = 90.0f;              // canvas units of full deflection
    float deadZone = 0.12f;            // share of the radius that reads 0
    float sprintThreshold = 0.92f;     // forward value that sprints

    engine::Handle<engine::RectTransform> knob;  // moved with the finger
    engine::Handle<engine::RectTransform> base;  // the ring, moved to where the finger lands

    glm::vec2 Value() const { return value_; }
    bool Active() const { return pointer_ >= 0; }

    void OnDisable() override;
    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPress(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnRelease(const engine::PointerEvent& event, bool inside) override;

private:
    void Follow(glm::vec2 screen);
    void Write(glm::vec2 value);
    glm::vec2 ToCanvas(glm::vec2 screenDelta) const;

    glm::vec2 centre_{0.0f};  // screen pixels
    glm::vec2 value_{0.0f};
    glm::vec2 baseRest_{0.0f};
    bool haveRest_ = false;
    int pointer_ = -1;
};

}  // namespace framework
