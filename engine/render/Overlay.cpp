/*
 * Queues triangles for the 2D layer and works out the screen area left clear by the insets. A
 * rectangle is checked for finite corners, split into two triangles and passed to the general
 * triangle path. That path appends one command and its vertices to the shared list, so a command's
 * range stays right only while vertices are added at the end.
 */
#include "engine/render/Overlay.h"

#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

namespace {

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

glm::vec4 Overlay::SafeArea() const {
    const glm::vec2 size(screenSize_);
    const glm::vec4 inset(insets_.left, insets_.bottom, size.x - insets_.right,
                          size.y - insets_.top);
    // A NaN inset fails these comparisons too, so it also falls back to the whole screen.
    const bool usable = insets_.left >= 0 && insets_.top >= 0 && insets_.right >= 0 &&
                        insets_.bottom >= 0 && inset.z - inset.x >= 1.0f &&
                        inset.w - inset.y >= 1.0f;
    return usable ? inset : glm::vec4(0.0f, 0.0f, size.x, size.y);
}

void Overlay::Add(std::span<const OverlayVertex> triangles, const ImagePtr& image,
                  const OverlayClip& clip) {
    // Integer division drops the stray vertices: 7 become 7 / 3 * 3 = 6, and 2 become 0, which
    // queues nothing.
    const std::size_t whole = triangles.size() / 3 * 3;
    if (whole == 0) return;
    // The command goes in before its vertices, because the old list size is its first index.
    commands_.push_back(OverlayCommand{static_cast<std::uint32_t>(vertices_.size()),
                                       static_cast<std::uint32_t>(whole), image, clip});
    vertices_.insert(vertices_.end(), triangles.begin(), triangles.begin() + whole);
}

void Overlay::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const ImagePtr& image,
                      glm::vec2 uvMin, glm::vec2 uvMax, const OverlayClip& clip) {
    if (!DM_ASSERT(Finite(min) && Finite(max), "Overlay: rectangle ({}, {})-({}, {}) is not finite",
                   min.x, min.y, max.x, max.y))
        return;
    const std::array<OverlayVertex, 6> v = RectVertices(min, max, color, uvMin, uvMax);
    Add(v, image, clip);
}

std::array<OverlayVertex, 6> Overlay::RectVertices(glm::vec2 min, glm::vec2 max, glm::vec4 color,
                                                   glm::vec2 uvMin, glm::vec2 uvMax) {
    const OverlayVertex bl{{min.x, min.y}, {uvMin.x, uvMax.y}, color};
    const OverlayVertex br{{max.x, min.y}, {uvMax.x, uvMax.y}, color};
    const OverlayVertex tr{{max.x, max.y}, {uvMax.x, uvMin.y}, color};
    const OverlayVertex tl{{min.x, max.y}, {uvMin.x, uvMin.y}, color};
    // Both triangles share the bl-tr diagonal and run counter-clockwise with y up.
    return {bl, br, tr, bl, tr, tl};
}

}  // namespace engine
