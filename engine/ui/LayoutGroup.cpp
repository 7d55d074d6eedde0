/*
 * Apply walks the children in order with a running offset from the top or left edge, and writes
 * each child's anchors, pivot, size and position from it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutGroup::OnEnable() {
    UiSystem::HierarchyChanged(*this);
}

void LayoutGroup::OnDisable() {
    UiSystem::HierarchyChanged(*this);
}

void LayoutGroup::Apply() {
    const float left = padding_.x, bottom = padding_.y, right = padding_.z, top = padding_.w;
    const bool column = axis_ == Axis::Vertical;
    float along = column ? top : left;
    int placed = 0;
    for (SceneObject* child : Object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // Spacing goes only between placed children, so skipped ones leave no gap.
        if (placed++ > 0) along += spacing_;
        glm::vec2 size = rt->SizeDelta();
        if (column) {
            rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rt->SetPivot({0.5f, 1.0f});
            // The anchors span the parent's width, so the delta is negative: left 10 and right 20
            // give -30, with the centre moved by -5.
            rt->SetSizeDelta({-(left + right), size.y});
            rt->SetAnchoredPosition({(left - right) * 0.5f, -along});
            along += size.y;
        } else {
            rt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            rt->SetPivot({0.0f, 0.5f});
            rt->SetSizeDelta({size.x, -(bottom + top)});
            rt->SetAnchoredPosition({along, (bottom - top) * 0.5f});
            along += size.x;
        }
    }
    if (!fitContent_) return;
    if (RectTransform* own = Object().GetComponent<RectTransform>()) {
        glm::vec2 size = own->SizeDelta();
        if (column) {
            // The offset already holds the leading padding: top 10, two children of 40, spacing 5
            // and bottom 10 give 105.
            size.y = along + bottom;
        } else {
            size.x = along + right;
        }
        own->SetSizeDelta(size);
    }
}

}  // namespace engine
