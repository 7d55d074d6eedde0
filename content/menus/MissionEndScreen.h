#pragma once
// MissionEndScreen: builds the frame the clear and fail screens share, one way for both: the
// root canvas over the HUD, tagged for the screen, with the screen's script on it; the veil;
// the modal box with its title and line; the Menu and Restart buttons bound to the script;
// the loading panel the script's Menu shows and the loader it loads through. Each screen
// adds its own pieces to the box (the stars and bonus, the cross) through `fill`. Script is
// a screen component with Menu(), Restart() and a `loadingPanel` field.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace engine {
class World;
}

namespace content {

class MissionEndScreen {
public:
    struct Layout {
        std::string rootName;
        std::string tag;
        std::string prefix;  // names the box, the line and the buttons: "Clear" -> "ClearBox"
        glm::vec2 boxSize;
        std::string_view title;
        float titleY;
        int titleSize;
        std::string_view line;
        float lineY;
        float lineWidth;
        float buttonsY;
        glm::vec2 menuButton;     // x and width
        glm::vec2 restartButton;  // x and width
        MenuKit::ButtonStyle restartStyle;
    };

    // `fill(box, script)` runs after the box exists and before its title.
    template <class Script, class Fill>
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent,
                                      const Layout& layout, Fill&& fill) {
        engine::SceneObject& root = Root(world, parent, layout);
        auto& script = root.AddComponent<Script>();
        engine::SceneObject& box = Box(world, root, layout);
        fill(box, script);
        Heading(world, box, layout);
        MenuButton(world, box, layout).onClick.Add(&script, &Script::Menu);
        RestartButton(world, box, layout).onClick.Add(&script, &Script::Restart);
        script.loadingPanel = &Loading(world, root);
        return root;
    }

private:
    static engine::SceneObject& Root(engine::World& world, engine::SceneObject* parent,
                                     const Layout& layout);
    static engine::SceneObject& Box(engine::World& world, engine::SceneObject& root,
                                    const Layout& layout);
    static void Heading(engine::World& world, engine::SceneObject& box, const Layout& layout);
    static engine::Button& MenuButton(engine::World& world, engine::SceneObject& box,
                                      const Layout& layout);
    static engine::Button& RestartButton(engine::World& world, engine::SceneObject& box,
                                         const Layout& layout);
    // The loading panel (returned) and the hidden loader, on the root.
    static engine::SceneObject& Loading(engine::World& world, engine::SceneObject& root);
};

}  // namespace content
