#pragma once
// TabGroup: the pages of a panel of which one shows at a time, each chosen by its tab
// button; the chosen tab shows the selected picture. A panel adds a tab by adding a button
// and a page (see SettingsMenuTemplate). Hook: Start (shows the first page).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
}

namespace content {

class TabGroup : public engine::Component {
public:
    struct Tab {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::SceneObject> page;
    };
    std::vector<Tab> tabs;
    engine::Sprite selectedSprite;  // the chosen tab's override picture

    void Start() override;

    void Select(int index);
    int Selected() const { return selected_; }

private:
    int selected_ = -1;
};

}  // namespace content
