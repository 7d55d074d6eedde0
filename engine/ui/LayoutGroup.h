#pragma once
// LayoutGroup: stacks the active children of its object in a row or a column, in
// hierarchy order, with padding and spacing in canvas units (a list of missions in a
// scroll view's content). A column stretches children to its width and keeps each child's
// height (its size delta y); a row keeps widths and stretches heights. With fitContent the
// object's own size along the stack grows to hold them (its anchors must not stretch on
// that axis). UiSystem applies every group before drawing, children's groups first, and
// on demand (UiSystem::ForceLayoutUpdate).
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis) { axis_ = axis; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    // Left, bottom, right, top.
    glm::vec4 Padding() const { return padding_; }
    void SetPadding(glm::vec4 padding) { padding_ = padding; }
    bool FitContent() const { return fitContent_; }
    void SetFitContent(bool on) { fitContent_ = on; }

    void Apply();

private:
    Axis axis_ = Axis::Vertical;
    float spacing_ = 0.0f;
    glm::vec4 padding_{0.0f};
    bool fitContent_ = true;
};

}  // namespace engine
