#pragma once
// GuiLabel: one label drawn in this frame's GUI pass, as kept for tests and tools.
#include <string>
#include <vector>

#include "engine/ui/GuiRect.h"
#include "engine/ui/GuiStyle.h"

namespace engine {

struct GuiLabel {
    GuiRect rect;
    std::string text;
    GuiStyle style;
    std::vector<std::string> lines;  // as laid out
};

}  // namespace engine
