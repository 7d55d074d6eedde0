#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

using glm::vec2;

// Signed distances (negative inside) on the square [-1, 1]^2, y up.
float Box(vec2 p, vec2 centre, vec2 half) {
    vec2 d = glm::abs(p - centre) - half;
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
float RoundBox(vec2 p, vec2 centre, vec2 half, float r) {
    return Box(p, centre, half - vec2(r)) - r;
}
float Disc(vec2 p, vec2 centre, float r) {
    return glm::length(p - centre) - r;
}
float Segment(vec2 p, vec2 a, vec2 b, float thickness) {
    vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}
float Polygon(vec2 p, const std::vector<vec2>& v) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, Segment(p, v[j], v[i], 0.0f));
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}
float Union(float a, float b) {
    return std::min(a, b);
}
float Subtract(float a, float b) {
    return std::max(a, -b);
}
float Intersect(float a, float b) {
    return std::max(a, b);
}

// White, alpha from the distance: one pixel of soft edge.
std::shared_ptr<Image> Raster(int width, int height, const std::function<float(vec2)>& distance) {
    auto image = std::make_shared<Image>(width, height, glm::u8vec4(255, 255, 255, 0));
    std::vector<std::uint8_t>& px = image->MutablePixels();
    const float half = 0.5f * static_cast<float>(std::min(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            vec2 p((static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(width)) / half,
                   (0.5f * static_cast<float>(height) - static_cast<float>(y) - 0.5f) / half);
            float coverage = std::clamp(0.5f - distance(p) * half, 0.0f, 1.0f);
            px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
                   4 +
               3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

float ArrowRight(vec2 p) {
    return Union(Box(p, {-0.22f, 0.0f}, {0.4f, 0.13f}),
                 Polygon(p, {{0.02f, 0.52f}, {0.75f, 0.0f}, {0.02f, -0.52f}}));
}

float IconDistance(SpriteFactory::Icon icon, vec2 p) {
    using Icon = SpriteFactory::Icon;
    switch (icon) {
        case Icon::Grenade: {
            float body = Disc(p, {0.0f, -0.22f}, 0.58f);
            float grooves = Union(Segment(p, {-0.7f, -0.22f}, {0.7f, -0.22f}, 0.035f),
                                  Segment(p, {0.0f, -0.9f}, {0.0f, 0.3f}, 0.035f));
            float shape = Subtract(body, grooves);
            shape = Union(shape, Box(p, {-0.02f, 0.42f}, {0.2f, 0.1f}));
            shape = Union(shape, Segment(p, {0.12f, 0.5f}, {0.4f, -0.08f}, 0.07f));
            return Union(shape, std::fabs(Disc(p, {-0.34f, 0.56f}, 0.15f)) - 0.05f);
        }
        case Icon::Medikit: {
            float handle = Subtract(RoundBox(p, {0.0f, 0.6f}, {0.3f, 0.16f}, 0.06f),
                                    Box(p, {0.0f, 0.58f}, {0.17f, 0.09f}));
            float box = Union(RoundBox(p, {0.0f, -0.1f}, {0.85f, 0.6f}, 0.14f), handle);
            float cross =
                Union(Box(p, {0.0f, -0.1f}, {0.38f, 0.12f}), Box(p, {0.0f, -0.1f}, {0.12f, 0.38f}));
            return Subtract(box, cross);
        }
        case Icon::Pause:
            return Union(RoundBox(p, {-0.3f, 0.0f}, {0.16f, 0.62f}, 0.05f),
                         RoundBox(p, {0.3f, 0.0f}, {0.16f, 0.62f}, 0.05f));
        case Icon::Play:
            return Polygon(p, {{-0.45f, 0.62f}, {0.65f, 0.0f}, {-0.45f, -0.62f}});
        case Icon::ArrowRight:
            return ArrowRight(p);
        case Icon::ArrowLeft:
            return ArrowRight({-p.x, p.y});
        case Icon::ArrowUp:
            return ArrowRight({p.y, -p.x});
        case Icon::ArrowDown:
            return ArrowRight({-p.y, p.x});
        case Icon::Lock: {
            float shackle = Intersect(std::fabs(Disc(p, {0.0f, 0.1f}, 0.33f)) - 0.09f, 0.1f - p.y);
            shackle = Union(shackle, Box(p, {-0.33f, -0.03f}, {0.09f, 0.13f}));
            shackle = Union(shackle, Box(p, {0.33f, -0.03f}, {0.09f, 0.13f}));
            float body = RoundBox(p, {0.0f, -0.38f}, {0.55f, 0.4f}, 0.1f);
            float hole =
                Union(Disc(p, {0.0f, -0.3f}, 0.11f), Box(p, {0.0f, -0.47f}, {0.045f, 0.13f}));
            return Union(shackle, Subtract(body, hole));
        }
        case Icon::Star: {
            std::vector<vec2> v;
            for (int i = 0; i < 10; ++i) {
                float a = std::numbers::pi_v<float> / 2 +
                          static_cast<float>(i) * std::numbers::pi_v<float> / 5;
                float r = i % 2 == 0 ? 0.92f : 0.38f;
                v.emplace_back(r * std::cos(a), r * std::sin(a) - 0.06f);
            }
            return Polygon(p, v);
        }
        case Icon::Check:
            return Union(Segment(p, {-0.6f, 0.02f}, {-0.18f, -0.42f}, 0.12f),
                         Segment(p, {-0.18f, -0.42f}, {0.62f, 0.46f}, 0.12f));
        case Icon::Close:
            return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.12f),
                         Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.12f));
    }
    return 1.0f;
}

}  // namespace

const char* SpriteFactory::IconName(Icon icon) {
    switch (icon) {
        case Icon::Grenade:
            return "Grenade";
        case Icon::Medikit:
            return "Medikit";
        case Icon::Pause:
            return "Pause";
        case Icon::Play:
            return "Play";
        case Icon::ArrowLeft:
            return "ArrowLeft";
        case Icon::ArrowRight:
            return "ArrowRight";
        case Icon::ArrowUp:
            return "ArrowUp";
        case Icon::ArrowDown:
            return "ArrowDown";
        case Icon::Lock:
            return "Lock";
        case Icon::Star:
            return "Star";
        case Icon::Check:
            return "Check";
        case Icon::Close:
            return "Close";
    }
    return "?";
}

Sprite SpriteFactory::RoundedRect(int width, int height, float radius) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    radius = std::clamp(radius, 0.0f, 0.5f * static_cast<float>(std::min(width, height)));
    // Distances here are in pixels; Raster wants units of half the shorter side.
    const float half = 0.5f * static_cast<float>(std::min(width, height));
    const vec2 extent(0.5f * static_cast<float>(width) / half,
                      0.5f * static_cast<float>(height) / half);
    const float r = radius / half;
    Sprite s;
    s.image = Raster(width, height, [&](vec2 p) { return RoundBox(p, {0.0f, 0.0f}, extent, r); });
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
    s.image = Raster(diameter, diameter, [t](vec2 p) {
        return std::fabs(Disc(p, {0.0f, 0.0f}, 1.0f - t * 0.5f)) - t * 0.5f;
    });
    s.name = "Ring";
    return s;
}

Sprite SpriteFactory::Gradient(glm::vec4 from, glm::vec4 to, bool vertical, int length) {
    length = std::max(length, 2);
    auto image = std::make_shared<Image>(vertical ? 1 : length, vertical ? length : 1);
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(length - 1);
        glm::vec4 c = glm::mix(from, to, t) * 255.0f;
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

Sprite SpriteFactory::IconSprite(Icon icon, int size) {
    size = std::max(size, 1);
    Sprite s;
    s.image = Raster(size, size, [icon](vec2 p) { return IconDistance(icon, p); });
    s.name = IconName(icon);
    return s;
}

Sprite SpriteFactory::Glyph(FontLibrary& fonts, std::string_view utf8, int pixelSize,
                            std::string_view font) {
    Sprite s;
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
