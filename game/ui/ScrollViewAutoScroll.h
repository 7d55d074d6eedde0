#pragma once
// ScrollViewAutoScroll: scrolls a scroll list so that an item comes into place: SnapTo,
// bound to interface events in the editor, moves the content so that the item's pivot
// lands where the content's pivot was, both seen from the scroll view. Instance is the
// one started last. Hook: Start.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
class ScrollView;
}  // namespace engine

namespace game {

class ScrollViewAutoScroll : public engine::Component {
public:
    static inline engine::Handle<ScrollViewAutoScroll> Instance;
    engine::Handle<engine::ScrollView> scrollRect;       // editor
    engine::Handle<engine::RectTransform> contentPanel;  // editor: its content

    void Start() override;

    void SnapTo(engine::RectTransform* target);
};

}  // namespace game
