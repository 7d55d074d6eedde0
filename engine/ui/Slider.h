#pragma once
// Slider: a value from 0 to 1 set by pressing or dragging along the object's rectangle
// (no drag threshold: it follows the pointer at once). The fill rectangle's far anchor and
// the handle's anchors follow the value. Change handlers run when the value changes, from
// the pointer or from SetValue; SetValueWithoutNotify changes it quietly (to show a stored
// setting).
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnEnable() override;
    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPress(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    bool Set(float value, bool notify);
    void FollowPointer(glm::vec2 screen);
    void UpdateVisuals();

    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
};

}  // namespace engine
