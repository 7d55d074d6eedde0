#pragma once
// UiMesh: the triangles a Graphic shows, kept from frame to frame: UiSystem has the graphic
// draw into it only when the graphic or its place changed, and queues it into the Overlay
// every frame, clipped by the masks above it. Each Add keeps its own image; clearing keeps
// the storage, so redrawing a graphic of the same shape allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"
#include "engine/render/Overlay.h"

namespace engine {

class UiMesh {
public:
    void Clear() {
        vertices_.clear();
        runs_.clear();
    }
    bool Empty() const { return runs_.empty(); }

    // Triangles, three vertices each (a stray vertex at the end is dropped).
    void Add(std::span<const OverlayVertex> triangles, const ImagePtr& image = nullptr);
    // An axis-aligned rectangle, as Overlay::AddRect lays it out.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const ImagePtr& image = nullptr,
                 glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f});

    // Queues every run into `overlay`, clipped to `clip`.
    void QueueInto(Overlay& overlay, const OverlayClip& clip) const;

private:
    struct Run {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        ImagePtr image;
    };
    std::vector<OverlayVertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace engine
