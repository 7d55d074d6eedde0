#pragma once
// ModalPanel: builds the frame of every panel that opens over another screen, one way for
// all: a veil over the screen root (it takes the touches meant for the screen below) and the
// modal box in the middle. A dialog adds its title along the box's top and a close button
// in its top-right corner, which the caller binds. The root, its canvas and the panel's own
// components are the caller's (MenuKit::Screen), built before the frame.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "content/ui/MenuStyle.h"

namespace engine {
class Button;
class SceneObject;
class World;
}  // namespace engine

namespace content {

class ModalPanel {
public:
    struct Dialog {
        engine::SceneObject& box;
        engine::Button& close;
    };

    // The veil over `root` and the box named `name` in its middle; returns the box.
    static engine::SceneObject& Box(engine::World& world, engine::SceneObject& root,
                                    std::string name, glm::vec2 size);
    // The box named prefix + "Box" with its title and its close button, prefix +
    // "CloseButton".
    static Dialog Titled(engine::World& world, engine::SceneObject& root, const std::string& prefix,
                         glm::vec2 size, std::string_view title,
                         int titleSize = MenuStyle::kTitleSize - 6);
};

}  // namespace content
