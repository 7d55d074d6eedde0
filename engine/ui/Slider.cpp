/*
 * Turns pointer positions and setter calls into one clamped value and mirrors it in the anchors of
 * the fill and the handle. Changes to the value go through Set, which drops those that make no
 * difference. Pointer input reaches it through FollowPointer, which needs a RectTransform on the
 * same object.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

bool Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and never compare equal to the stored value, so it has to
    // be stopped first.
    if (std::isnan(value)) return false;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return false;
    value_ = value;
    // The visuals move before the handlers run, so a handler sees anchors that match the value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
    return true;
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPress(const PointerEvent& event) {
    Selectable::OnPress(event);
    if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    // A slider made non-interactable during a drag loses its press, so the drag stays dead until a
    // new press.
    if (IsInteractable() && IsPressed()) FollowPointer(event.position);
}

void Slider::FollowPointer(glm::vec2 screen) {
    const RectTransform* own = Object().GetComponent<RectTransform>();
    if (!own) return;
    UiRect r = own->ScreenRect();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    float length = r.max[axis] - r.min[axis];
    // An empty rectangle has no position to measure and would divide by zero.
    if (length <= 0) return;
    float t = (screen[axis] - r.min[axis]) / length;
    // With the rectangle from 100 to 300 and the pointer at 150, t is 0.25, or 0.75 when reversed.
    // Positions past the ends are clamped in Set.
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
    Set(t, true);
}

void Slider::UpdateVisuals() {
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fill_.Get()) {
        glm::vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // Only the sliding axis changes. At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        min[axis] = reversed ? 1.0f - value_ : 0.0f;
        max[axis] = reversed ? 1.0f : value_;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handle_.Get()) {
        glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.0f - value_ : value_;
        handle->SetAnchors(min, max);
    }
}

}  // namespace engine
