#pragma once
// DistanceShapes: signed distance functions for drawing interface pictures in code (with
// SpriteFactory::FromDistance): boxes, rounded boxes, discs, segments and polygons, and
// their union, subtraction and intersection. Distances are negative inside, in the units
// of the square [-1, 1]^2, y up.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine::shapes {

inline float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    glm::vec2 d = glm::abs(p - centre) - half;
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
inline float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    return Box(p, centre, half - glm::vec2(r)) - r;
}
inline float Disc(glm::vec2 p, glm::vec2 centre, float r) {
    return glm::length(p - centre) - r;
}
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}
inline float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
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
inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}

}  // namespace engine::shapes
