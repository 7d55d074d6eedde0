/*
 * Builds the common base of modal screens: a veil with a centred box, and in Titled also a title
 * and a close button. Titled leaves the close click unbound and returns the button with the box
 * for the caller to wire.
 */
#include "content/menus/ModalPanel.h"

#include "content/ui/Icons.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace content {

namespace {

// From the box's top edge to the title's middle, and from its top-right corner to the close
// button's middle, both ways.
constexpr float kTitleDrop = 55.0f;
constexpr float kCloseInset = 50.0f;
constexpr float kCloseSize = 58.0f;

}  // namespace

// Veil and box are siblings under the root, so hiding both means hiding the root.
engine::SceneObject& ModalPanel::Box(engine::World& world, engine::SceneObject& root,
                                     std::string name, glm::vec2 size) {
    MenuKit::Veil(world, root);
    return MenuKit::Panel(world, root, std::move(name), {0.0f, 0.0f}, size, MenuStyle::kModal);
}

ModalPanel::Dialog ModalPanel::Titled(engine::World& world, engine::SceneObject& root,
                                      const std::string& prefix, glm::vec2 size,
                                      std::string_view title, int titleSize) {
    engine::SceneObject& box = Box(world, root, prefix + "Box", size);
    // Positions count from the box's centre, so half the size is its top-right corner. For 600 by
    // 400 the title sits at y 145 and the close button at (250, 150).
    const glm::vec2 corner = 0.5f * size;
    MenuKit::Title(world, box, title, {0.0f, corner.y - kTitleDrop}, titleSize);
    engine::Button& close =
        MenuKit::IconButton(world, box, prefix + "CloseButton", content::Icon::Close,
                            corner - glm::vec2(kCloseInset), kCloseSize);
    return {box, close};
}

}  // namespace content
