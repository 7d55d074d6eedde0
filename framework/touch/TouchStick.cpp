/*
 * Turns a thumb's drag into two axis values and, when a sprint button is named, that button's
 * state. A press sets the centre and moves the ring there, Follow turns each finger position into
 * a knob offset and axis values, and Released or OnDisable puts the axes back to zero. These paths
 * all end in Write, so value_ holds what was last written.
 */
#include "framework/touch/TouchStick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace framework {

void TouchStick::Write(glm::vec2 value) {
    value_ = value;
    engine::Input* input = WriteAxes(value);
    if (input && !sprintButton.empty()) input->SetButton(sprintButton, value.y >= sprintThreshold);
}

void TouchStick::Pressed(const engine::PointerEvent& event) {
    centre_ = event.position;
    // The ring jumps under the thumb, wherever on the stick's area it landed.
    if (engine::RectTransform* ring = base.Get()) {
        // Recorded before the ring first moves, so Released can return it there.
        if (!haveRest_) {
            baseRest_ = ring->AnchoredPosition();
            haveRest_ = true;
        }
        const auto* area = Object().GetComponent<engine::RectTransform>();
        if (area) ring->SetAnchoredPosition(area->ScreenToLocal(event.position));
    }
    Follow(event.position);
}

void TouchStick::Dragged(const engine::PointerEvent& event) {
    Follow(event.position);
}

void TouchStick::Follow(glm::vec2 screen) {
    glm::vec2 offset = ToCanvas(screen - centre_);
    const float length = glm::length(offset);
    if (length > radius && length > 0.0f) offset *= radius / length;
    if (engine::RectTransform* k = knob.Get()) k->SetAnchoredPosition(offset);
    glm::vec2 v = radius > 0.0f ? offset / radius : glm::vec2(0.0f);
    const float m = glm::length(v);
    if (m <= deadZone) {
        v = glm::vec2(0.0f);
    } else {
        // Past the dead zone the push grows from 0; squared so small pushes creep.
        const float t = std::clamp((m - deadZone) / (1.0f - deadZone), 0.0f, 1.0f);
        // With a dead zone of 0.2, a push of 0.6 gives t = 0.5 and an output of about 0.34; v / m
        // keeps the direction.
        v = v / m * (0.35f * t + 0.65f * t * t);
    }
    Write(v);
}

void TouchStick::Released() {
    if (engine::RectTransform* k = knob.Get()) k->SetAnchoredPosition({0.0f, 0.0f});
    if (engine::RectTransform* ring = base.Get(); ring && haveRest_)
        ring->SetAnchoredPosition(baseRest_);
    Write(glm::vec2(0.0f));
}

void TouchStick::OnDisable() {
    // An idle stick writes nothing here, which leaves the named axes alone.
    if (!Active() && value_ == glm::vec2(0.0f)) return;
    LetGo();
    if (engine::RectTransform* k = knob.Get()) k->SetAnchoredPosition({0.0f, 0.0f});
    Write(glm::vec2(0.0f));
}

}  // namespace framework
