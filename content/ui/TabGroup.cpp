/*
 * Keeps one tab's page active and its button marked; the first choice and later ones all go
 * through Select.
 */
#include "content/ui/TabGroup.h"

#include "engine/ui/Button.h"

namespace content {

void TabGroup::Start() {
    // A Select made before Start leaves selected_ at 0 or higher, and that choice stands.
    if (selected_ < 0 && !tabs.empty()) Select(0);
}

void TabGroup::Select(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    selected_ = index;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        const Tab& tab = tabs[static_cast<std::size_t>(i)];
        if (engine::SceneObject* page = tab.page.Get()) page->SetActive(i == index);
        if (engine::Button* button = tab.button.Get())
            button->SetOverrideSprite(i == index ? selectedSprite : engine::Sprite{});
    }
}

}  // namespace content
