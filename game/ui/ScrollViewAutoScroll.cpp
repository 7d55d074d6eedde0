/*
 * SnapTo measures the pivots of the content and the item in the scroll view's local space and
 * makes their difference the content's anchored position.
 */
#include "game/ui/ScrollViewAutoScroll.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"

namespace game {

void ScrollViewAutoScroll::Start() {
    Instance = this;
}

void ScrollViewAutoScroll::SnapTo(engine::RectTransform* target) {
    engine::ScrollView* scroll = scrollRect.Get();
    engine::RectTransform* content = contentPanel.Get();
    const auto* view = scroll ? scroll->Object().GetComponent<engine::RectTransform>() : nullptr;
    if (!target || !content || !view) return;
    // Comes before the measuring, so that the pivots read below reflect pending layout changes.
    if (auto* ui = GetWorld().System<engine::UiSystem>()) ui->ForceLayoutUpdate();
    const glm::vec2 contentAt = view->ScreenToLocal(content->ScreenPivot());
    const glm::vec2 targetAt = view->ScreenToLocal(target->ScreenPivot());
    // With the content's pivot at y 100 and the item's at -40, the content goes to 140.
    content->SetAnchoredPosition(contentAt - targetAt);
}

}  // namespace game
