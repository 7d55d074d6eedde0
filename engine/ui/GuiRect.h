#pragma once
// GuiRect: a rectangle of the immediate-mode GUI, in screen pixels measured from the top
// left of the screen (the usual way for a pass that lays labels out line under line).
namespace engine {

struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace engine
