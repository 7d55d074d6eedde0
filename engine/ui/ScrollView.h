#pragma once
// ScrollView: a viewport onto a larger content rectangle, scrolled by dragging (after the
// drag threshold, so buttons in the content still take taps; a drag cancels their press).
// The scroll position is the content's anchored position. While dragging, the content is
// kept covering the viewport (or, when smaller, pinned to its top and left); code may set
// any position. The content must be below this object and the viewport needs a raycast
// target (an image, even transparent) and a RectMask for the clipping. Call
// ForceLayoutUpdate after changing the content's children to place them at once.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class ScrollView : public Component, public UiPointerHandler {
public:
    UiEvent<glm::vec2> onScroll;  // the new anchored position of the content

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible area: the set viewport, else this object's rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool ClampsContent() const { return clamp_; }
    void SetClampsContent(bool on) { clamp_ = on; }
    bool IsDragging() const { return dragging_; }

    glm::vec2 ContentPosition() const;
    void SetContentPosition(glm::vec2 anchoredPosition);
    // Scrolls by a movement in screen pixels, as a drag would.
    void ScrollBy(glm::vec2 screenDelta);
    // Runs the interface layout (LayoutGroup) now instead of at the next draw.
    void ForceLayoutUpdate();

    void OnDisable() override { dragging_ = false; }
    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnDragBegin(const PointerEvent&) override { dragging_ = true; }
    void OnDrag(const PointerEvent& event) override { ScrollBy(event.delta); }
    void OnDragEnd(const PointerEvent&) override { dragging_ = false; }

private:
    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool clamp_ = true;
    bool dragging_ = false;
};

}  // namespace engine
