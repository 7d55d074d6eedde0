/*
 * Stores triangles as one shared vertex list plus runs, each run being a range of vertices drawn
 * with one image, and replays the runs into the overlay in the order they were added.
 */
#include "engine/ui/UiMesh.h"

#include <array>
#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

namespace {

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void UiMesh::Add(std::span<const OverlayVertex> triangles, const ImagePtr& image) {
    const std::size_t whole = triangles.size() / 3 * 3;
    if (whole == 0) return;
    // All vertices are checked before anything is stored, so a bad one rejects the whole call and
    // leaves the mesh as it was.
    for (std::size_t i = 0; i < whole; ++i) {
        const glm::vec2 p = triangles[i].position;
        if (!DM_ASSERT(Finite(p), "UiMesh: vertex {} at ({}, {}) is not finite", i, p.x, p.y))
            return;
    }
    // The run must be recorded before the insert, while the size of the list is still the index of
    // its first vertex.
    runs_.push_back(Run{static_cast<std::uint32_t>(vertices_.size()),
                        static_cast<std::uint32_t>(whole), image});
    vertices_.insert(vertices_.end(), triangles.begin(), triangles.begin() + whole);
}

void UiMesh::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const ImagePtr& image,
                     glm::vec2 uvMin, glm::vec2 uvMax) {
    if (!DM_ASSERT(Finite(min) && Finite(max), "UiMesh: rectangle ({}, {})-({}, {}) is not finite",
                   min.x, min.y, max.x, max.y))
        return;
    const std::array<OverlayVertex, 6> v = Overlay::RectVertices(min, max, color, uvMin, uvMax);
    Add(v, image);
}

void UiMesh::QueueInto(Overlay& overlay, const OverlayClip& clip) const {
    const std::span<const OverlayVertex> all(vertices_);
    for (const Run& run : runs_) overlay.Add(all.subspan(run.first, run.count), run.image, clip);
}

}  // namespace engine
