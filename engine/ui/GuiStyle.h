#pragma once
// GuiStyle: how an immediate-mode label is drawn. Sizes are screen pixels.
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/TextAlignment.h"

namespace engine {

struct GuiStyle {
    int fontSize = 14;
    glm::vec4 color{1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::string font = "Sans";
    bool wrap = false;
};

}  // namespace engine
