#pragma once
// SpriteFactory: draws interface pictures in code: shapes, gradients, glyphs, and any
// picture given as a signed distance (DistanceShapes), as content draws its icons. Shapes
// are white with anti-aliased edges, for a UiImage's colour to tint; rounded rectangles
// carry their radius as the slicing border. Each call draws a new image: build a sprite
// once and share it.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {

class FontLibrary;

class SpriteFactory {
public:
    static Sprite RoundedRect(int width, int height, float radius);
    static Sprite Circle(int diameter);
    static Sprite Ring(int diameter, float thickness);
    // From `from` at the bottom (or left) to `to` at the top (or right).
    static Sprite Gradient(glm::vec4 from, glm::vec4 to, bool vertical = true, int length = 64);
    // White where `distance` (of a point in [-1, 1]^2 of the shorter side, y up) is
    // negative, with a pixel of soft edge.
    static Sprite FromDistance(int width, int height,
                               const std::function<float(glm::vec2)>& distance, std::string name);
    // One glyph or a short string, white; an empty sprite without the font.
    static Sprite Glyph(FontLibrary& fonts, std::string_view utf8, int pixelSize,
                        std::string_view font = "Sans");
};

}  // namespace engine
