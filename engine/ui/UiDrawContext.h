#pragma once
// UiDrawContext: what a Graphic needs to draw itself: the mesh it draws into, the fonts, and
// whether anything will show the result (text is only rasterised then).
namespace engine {

class FontLibrary;
class UiMesh;

struct UiDrawContext {
    UiMesh* mesh = nullptr;  // nullptr: nothing is kept
    FontLibrary* fonts = nullptr;
    bool rasterise = false;
};

}  // namespace engine
