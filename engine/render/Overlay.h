#pragma once
// Overlay: the 2D layer drawn over the 3D view, in screen pixels with the origin at the
// bottom left. The interface widgets and the immediate-mode labels queue commands into it
// during the frame (in draw order); the renderer draws them in that order over the scene
// and the queue is cleared at the start of the next frame. Headless, nothing draws it.
// Its size is the screen's size in pixels (1280x720 until a window says otherwise). The safe
// area is the part of the screen clear of a notch or rounded corners: interfaces lay out
// inside it, the 3D view still fills the whole screen.
//
// The queue is one vertex list shared by every command, kept from frame to frame: queuing
// allocates nothing once it has grown to a frame's size.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/Image.h"

namespace engine {

struct OverlayVertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;        // into the command's image; ignored without one
    glm::vec4 color;     // multiplies the image, 0-1
};

struct OverlayClip {
    bool enabled = false;
    glm::vec2 min{0.0f}, max{0.0f};  // screen pixels
    friend bool operator==(const OverlayClip&, const OverlayClip&) = default;
};

// One queued draw: `count` vertices (whole triangles) of Vertices() from `first`, textured
// by `image` or flat when it is empty, clipped to `clip`.
struct OverlayCommand {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    ImagePtr image;
    OverlayClip clip;
};

class Overlay : public EngineSystem {
public:
    void FrameBegin(World&) override { Clear(); }

    glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    // Insets from the screen's edges in pixels, as the platform reports them (or
    // --safe-area sets them). Insets that leave no area are ignored.
    struct Insets {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };
    Insets SafeAreaInsets() const { return insets_; }
    void SetSafeAreaInsets(Insets insets) { insets_ = insets; }
    // The safe area in screen pixels, origin at the bottom left: min (x, y), max (x, y).
    glm::vec4 SafeArea() const;
    // True once something draws the overlay (a window); headless runs can skip rasterising.
    bool IsDrawn() const { return drawn_; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }

    // Triangles, three vertices each (a stray vertex at the end is dropped).
    void Add(std::span<const OverlayVertex> triangles, const ImagePtr& image = nullptr,
             const OverlayClip& clip = {});
    // An axis-aligned rectangle: the common case.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const ImagePtr& image = nullptr,
                 glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f},
                 const OverlayClip& clip = {});
    // The two triangles of a rectangle, as AddRect queues them. Image rows run from the top
    // and screen y from the bottom, so v flips.
    static std::array<OverlayVertex, 6> RectVertices(glm::vec2 min, glm::vec2 max, glm::vec4 color,
                                                     glm::vec2 uvMin, glm::vec2 uvMax);

    const std::vector<OverlayCommand>& Commands() const { return commands_; }
    const std::vector<OverlayVertex>& Vertices() const { return vertices_; }
    std::span<const OverlayVertex> VerticesOf(const OverlayCommand& command) const {
        return std::span<const OverlayVertex>(vertices_).subspan(command.first, command.count);
    }
    void Clear() {
        commands_.clear();
        vertices_.clear();
    }

private:
    std::vector<OverlayCommand> commands_;
    std::vector<OverlayVertex> vertices_;
    glm::ivec2 screenSize_{1280, 720};
    Insets insets_;
    bool drawn_ = false;
};

}  // namespace engine
