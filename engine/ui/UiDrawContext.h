#pragma once
// UiDrawContext: what a Graphic needs to queue itself: the Overlay, the fonts, whether
// anything will draw the result (text is only rasterised then), and the clip rectangle
// of the masks above it.
#include "engine/render/Overlay.h"

namespace engine {

class FontLibrary;

struct UiDrawContext {
    Overlay* overlay = nullptr;  // nullptr: nothing is queued
    FontLibrary* fonts = nullptr;
    bool rasterise = false;
    OverlayClip clip;
};

}  // namespace engine
