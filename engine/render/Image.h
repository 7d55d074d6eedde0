#pragma once
// Image: RGBA8 pixels in memory, rows from the top. Sprites, generated icons and text
// runs are images; the renderer uploads one to the GPU the first time it draws it and
// again whenever its version changes. Headless runs never upload anything.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() {
        ++version_;
        return pixels_;
    }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 rgba);
    // Bumped by every change, so the renderer knows when to upload again.
    std::uint64_t Version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace engine
