/*
 * Moves the content within its viewport. ScrollBy drops the movement on disabled axes, corrects
 * the rest against the viewport in screen pixels, converts it to the units of the content's parent
 * and hands it to SetContentPosition, which invokes onScroll only when the position differs.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return Object().GetComponent<RectTransform>();
}

glm::vec2 ScrollView::ContentPosition() const {
    const RectTransform* content = content_.Get();
    return content ? content->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollView::SetContentPosition(glm::vec2 anchoredPosition) {
    RectTransform* content = content_.Get();
    if (!content || content->AnchoredPosition() == anchoredPosition) return;
    content->SetAnchoredPosition(anchoredPosition);
    onScroll.Invoke(anchoredPosition);
}

void ScrollView::ScrollBy(glm::vec2 delta) {
    RectTransform* content = content_.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    UiRect c = content->ScreenRect();
    c.min += delta;
    c.max += delta;
    if (clamp_) {
        UiRect v = viewport->ScreenRect();
        for (int a = 0; a < 2; ++a) {
            if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) continue;
            float shift = 0.0f;
            // Content at least as large as the viewport may leave no gap: viewport 0..100 and
            // content moved to 10..210 give a shift of -10. At most one of the two tests can hold.
            if (c.max[a] - c.min[a] >= v.max[a] - v.min[a]) {
                if (c.min[a] > v.min[a]) shift = v.min[a] - c.min[a];
                if (c.max[a] < v.max[a]) shift = v.max[a] - c.max[a];
            } else {
                // Smaller than the viewport: pinned to the left, or to the top.
                shift = a == 0 ? v.min[a] - c.min[a] : v.max[a] - c.max[a];
            }
            // The correction joins the delta, so even a zero movement pulls content back that code
            // had placed out of range.
            delta[a] += shift;
        }
    }
    // Screen pixels to the units of the content's parent, where its position lives.
    glm::vec2 unit(1.0f);
    if (const SceneObject* parent = content->Object().Parent())
        unit = RectTransform::PlacementOf(*parent).unitScale;
    // A parent axis scaled to zero gives no movement instead of a division by zero.
    glm::vec2 move(unit.x != 0 ? delta.x / unit.x : 0.0f, unit.y != 0 ? delta.y / unit.y : 0.0f);
    if (move != glm::vec2(0.0f)) SetContentPosition(content->AnchoredPosition() + move);
}

void ScrollView::ForceLayoutUpdate() {
    if (UiSystem* ui = GetWorld().System<UiSystem>()) ui->ForceLayoutUpdate();
}

}  // namespace engine
