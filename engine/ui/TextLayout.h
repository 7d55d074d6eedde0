#pragma once
// TextLayout: breaks a string into lines for a rectangle and rasterises them, for Text and
// the immediate-mode labels. Everything is in screen pixels. Lines break at newlines and,
// when wrapping, between words (a word wider than the rectangle stays whole); with
// truncation, lines below the rectangle are dropped (the first line always stays); best
// fit shrinks the size, down to its minimum, until the text fits.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/UiRect.h"

namespace engine {

class FontLibrary;

struct TextLayoutRequest {
    std::string text;
    std::string font = "Sans";
    int pixelSize = 14;
    glm::vec2 area{0.0f};  // the rectangle's size
    bool wrap = true;
    bool truncate = true;
    bool bestFit = false;
    int bestFitMinSize = 10;
    float lineSpacing = 1.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;

    friend bool operator==(const TextLayoutRequest&, const TextLayoutRequest&) = default;
};

struct TextLayoutResult {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    int pixelSize = 0;  // after best fit
    float lineHeight = 0.0f;
    glm::vec2 size{0.0f};   // of the whole block
    bool measured = false;  // false: no font, the widths are estimates
};

class TextLayout {
public:
    static TextLayoutResult Compute(FontLibrary& fonts, const TextLayoutRequest& request);
    // The block as one image (white, alpha = coverage), lines aligned within it;
    // nullptr when there is nothing to draw or no font.
    static std::shared_ptr<Image> Rasterise(FontLibrary& fonts, const TextLayoutRequest& request,
                                            const TextLayoutResult& layout);
    // Where the block goes in `rect`, snapped to whole pixels.
    static UiRect Place(const UiRect& rect, glm::vec2 blockSize, TextAlignment alignment);
};

}  // namespace engine
