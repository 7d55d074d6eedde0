/*
 * Rectangle arithmetic shared by layout, drawing and hit tests; edges count as inside for
 * Contains.
 */
#pragma once
// UiRect: an axis-aligned rectangle by its corners (min at the bottom left).
#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
        // Rectangles that do not overlap would give max below min; raising it yields zero size
        // instead: x 0..10 and 20..30 become 20..20.
        r.max = glm::max(r.max, r.min);
        return r;
    }
};

}  // namespace engine
