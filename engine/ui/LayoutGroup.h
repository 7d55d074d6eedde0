#pragma once
// LayoutGroup: stacks the active children of its object in a row or a column, in
// hierarchy order, with padding and spacing in canvas units (a list of missions in a
// scroll view's content). A column stretches children to its width and keeps each child's
// height (its size delta y); a row keeps widths and stretches heights. With fitContent the
// object's own size along the stack grows to hold them (its anchors must not stretch on
// that axis). UiSystem applies a canvas's groups, children's groups first, before it places
// the canvas again (a RectTransform, a group or the screen changed), and on demand
// (UiSystem::ForceLayoutUpdate).
//
// Hooks: OnEnable and OnDisable tell UiSystem that its canvas changed.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    void OnEnable() override;
    void OnDisable() override;

    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis) { Change(axis_, axis); }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Change(spacing_, spacing); }
    // Left, bottom, right, top.
    glm::vec4 Padding() const { return padding_; }
    void SetPadding(glm::vec4 padding) { Change(padding_, padding); }
    bool FitContent() const { return fitContent_; }
    void SetFitContent(bool on) { Change(fitContent_, on); }

    void Apply();

private:
    friend class CanvasLayout;
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        changed_ = true;
    }

    Axis axis_ = Axis::Vertical;
    float spacing_ = 0.0f;
    glm::vec4 padding_{0.0f};
    bool fitContent_ = true;
    bool changed_ = true;  // since UiSystem last applied it
};

}  // namespace engine
