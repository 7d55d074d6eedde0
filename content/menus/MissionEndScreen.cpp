/*
 * Holds the parts of the mission end frame that do not depend on the script type, so the Build
 * template in the header only has to add the script, call these in order and bind the clicks.
 * Sizes, texts and names come from the Layout.
 */
#include "content/menus/MissionEndScreen.h"

#include "content/menus/ModalPanel.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

// LevelClearTemplate repeats this height for its Next button, so change both together.
constexpr float kButtonHeight = 66.0f;
// Over the HUD and the mission's own canvas.
constexpr int kSortOrder = 40;

}  // namespace

engine::SceneObject& MissionEndScreen::Root(engine::World& world, engine::SceneObject* parent,
                                            const Layout& layout) {
    return MenuKit::Screen(world, parent, layout.rootName, layout.tag, kSortOrder);
}

engine::SceneObject& MissionEndScreen::Box(engine::World& world, engine::SceneObject& root,
                                           const Layout& layout) {
    // ModalPanel::Box also lays the veil on the root, so no separate call is needed for it.
    return ModalPanel::Box(world, root, layout.prefix + "Box", layout.boxSize);
}

void MissionEndScreen::Heading(engine::World& world, engine::SceneObject& box,
                               const Layout& layout) {
    MenuKit::Title(world, box, layout.title, {0.0f, layout.titleY}, layout.titleSize);
    MenuKit::Label(world, box, layout.prefix + "Line", layout.line, {0.0f, layout.lineY},
                   {layout.lineWidth, 34.0f}, MenuStyle::kBodySize,
                   engine::TextAlignment::MiddleCenter, MenuStyle::kMuted);
}

// Combines the layout's x and width with the shared y and height: {-240, 200} and buttonsY -170
// give a button at (-240, -170) of 200 by 66.
engine::Button& MissionEndScreen::MenuButton(engine::World& world, engine::SceneObject& box,
                                             const Layout& layout) {
    return MenuKit::Button(world, box, layout.prefix + "MenuButton", "MENU",
                           {layout.menuButton.x, layout.buttonsY},
                           {layout.menuButton.y, kButtonHeight}, MenuKit::ButtonStyle::Secondary);
}

engine::Button& MissionEndScreen::RestartButton(engine::World& world, engine::SceneObject& box,
                                                const Layout& layout) {
    return MenuKit::Button(world, box, layout.prefix + "RestartButton", "RESTART",
                           {layout.restartButton.x, layout.buttonsY},
                           {layout.restartButton.y, kButtonHeight}, layout.restartStyle);
}

// Only the panel is returned, for the script's loadingPanel field; the loader is left on the root.
engine::SceneObject& MissionEndScreen::Loading(engine::World& world, engine::SceneObject& root) {
    engine::SceneObject& panel = MenuKit::LoadingPanel(world, root);
    MenuKit::Loader(world, root);
    return panel;
}

}  // namespace content
