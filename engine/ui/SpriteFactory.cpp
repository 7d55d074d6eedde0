/*
 * Builds sprites by computing their pixels. Outline shapes are distance functions that Raster
 * samples once per pixel and turns into alpha, while gradients write colours directly and glyphs
 * take the image a font renders. Raster's space is scaled so that half the shorter side is 1, so
 * callers convert pixel lengths such as a radius or a thickness before their function uses them.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/ui/DistanceShapes.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

using glm::vec2;
using namespace shapes;

// White, alpha from the distance: one pixel of soft edge.
std::shared_ptr<Image> Raster(int width, int height, const std::function<float(vec2)>& distance) {
    auto image = std::make_shared<Image>(width, height, glm::u8vec4(255, 255, 255, 0));
    std::vector<std::uint8_t>& px = image->MutablePixels();
    const float half = 0.5f * static_cast<float>(std::min(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres, with y flipped because row 0 is the top. In a 4 by 2 image
            // half is 1 and the first pixel lands at (-1.5, 0.5): the longer side reaches beyond
            // 1.
            vec2 p((static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(width)) / half,
                   (0.5f * static_cast<float>(height) - static_cast<float>(y) - 0.5f) / half);
            // Multiplying by half turns the distance back into pixels. A centre exactly on the
            // edge gets coverage 0.5, and one half a pixel inside or outside gets 1 or 0.
            float coverage = std::clamp(0.5f - distance(p) * half, 0.0f, 1.0f);
            px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
                   4 +
               3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

}  // namespace

Sprite SpriteFactory::RoundedRect(int width, int height, float radius) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A radius above half the shorter side would make opposite corners overlap, so the roundest
    // result is a capsule, or a circle when the sides are equal.
    radius = std::clamp(radius, 0.0f, 0.5f * static_cast<float>(std::min(width, height)));
    // Distances here are in pixels; Raster wants units of half the shorter side.
    const float half = 0.5f * static_cast<float>(std::min(width, height));
    // The shorter side gets extent 1. For 40 by 20 with radius 5, half is 10, the extent is (2, 1)
    // and r is 0.5.
    const vec2 extent(0.5f * static_cast<float>(width) / half,
                      0.5f * static_cast<float>(height) / half);
    const float r = radius / half;
    Sprite s;
    s.image = Raster(width, height, [&](vec2 p) { return RoundBox(p, {0.0f, 0.0f}, extent, r); });
    // Rounded up so the whole curve lies within the unstretched corners: a radius of 4.5 gives a
    // border of 5 on all four sides.
    s.border = glm::vec4(std::ceil(radius));
    s.name = "RoundedRect";
    return s;
}

Sprite SpriteFactory::Circle(int diameter) {
    diameter = std::max(diameter, 1);
    Sprite s;
    s.image = Raster(diameter, diameter, [](vec2 p) { return Disc(p, {0.0f, 0.0f}, 1.0f); });
    s.name = "Circle";
    return s;
}

Sprite SpriteFactory::Ring(int diameter, float thickness) {
    diameter = std::max(diameter, 1);
    const float t = thickness / (0.5f * static_cast<float>(diameter));
    Sprite s;
    // The distance to a circle along the middle of the band, less half the band's width. With
    // diameter 20 and thickness 4, t is 0.4, the middle is at 0.8 and the band runs from 0.6 to 1,
    // so the ring stays inside the image.
    s.image = Raster(diameter, diameter, [t](vec2 p) {
        return std::fabs(Disc(p, {0.0f, 0.0f}, 1.0f - t * 0.5f)) - t * 0.5f;
    });
    s.name = "Ring";
    return s;
}

Sprite SpriteFactory::Gradient(glm::vec4 from, glm::vec4 to, bool vertical, int length) {
    // Two pixels at least, since t divides by length - 1; the end pixels then get exactly the two
    // given colours.
    length = std::max(length, 2);
    auto image = std::make_shared<Image>(vertical ? 1 : length, vertical ? length : 1);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(length - 1);
        glm::vec4 c = glm::mix(from, to, t) * 255.0f;
        // Clamped before narrowing to a byte, so a channel above 1 saturates instead of wrapping
        // round.
        glm::u8vec4 px(static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 255.0f))),
                       static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 255.0f))),
                       static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 255.0f))),
                       static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 255.0f))));
        if (vertical) {
            image->Set(0, length - 1 - i, px);  // rows run from the top
        } else {
            image->Set(i, 0, px);
        }
    }
    Sprite s;
    s.image = image;
    s.name = "Gradient";
    return s;
}

Sprite SpriteFactory::FromDistance(int width, int height,
                                   const std::function<float(glm::vec2)>& distance,
                                   std::string name) {
    Sprite s;
    // The function is called during this call and not kept, so what it captures by reference need
    // only live until the return.
    s.image = Raster(std::max(width, 1), std::max(height, 1), distance);
    s.name = std::move(name);
    return s;
}

Sprite SpriteFactory::Glyph(FontLibrary& fonts, std::string_view utf8, int pixelSize,
                            std::string_view font) {
    Sprite s;
    // Named before the font lookup, so the warning can use the name and the empty sprite still
    // carries it.
    s.name = "Glyph " + std::string(utf8);
    Font* face = fonts.Get(font, pixelSize);
    if (!face) {
        Log::Warn("sprite '{}': no font to draw it with", s.name);
        return s;
    }
    s.image = face->Render(utf8);
    return s;
}

}  // namespace engine
