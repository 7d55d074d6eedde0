#pragma once
// NoiseField: a square field of values that tiles (its right edge meets its left, its bottom
// its top), the raw stuff of the textures a game makes for itself: fractal Perlin noise
// (stb_perlin), cells, and any pattern a recipe writes, combined by arithmetic, then turned
// into a colour image through a ramp and into a normal map by its slopes. Pure data: no GL,
// so a recipe can be tested headless.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Image.h"

namespace engine {

class NoiseField {
public:
    struct Stop {
        float at;         // 0-1 along the ramp
        glm::vec3 color;  // 0-1
    };

    explicit NoiseField(int size, float fill = 0.0f);

    int Size() const { return size_; }
    // Coordinates wrap, so neighbours of an edge texel are on the other side.
    float At(int x, int y) const;
    void Set(int x, int y, float value) { values_[Index(x, y)] = value; }

    // Fractal noise in -1..1 (about): `cells` periods across the field in x and y at the first
    // octave, each further octave twice as fine and `gain` times as strong.
    static NoiseField Fractal(int size, glm::ivec2 cells, int octaves, float gain,
                              std::uint8_t seed);
    // Distance to the nearest of a jittered grid of points, 0 at a point, about 1 between:
    // stones, cracks, spots.
    static NoiseField Cells(int size, int cells, std::uint8_t seed);
    // A field written texel by texel; u, v in 0-1.
    static NoiseField Pattern(int size, const std::function<float(float u, float v)>& at);

    // Each value becomes f(value, the other field's value at the same texel).
    NoiseField& Combine(const NoiseField& other, const std::function<float(float, float)>& f);
    NoiseField& Apply(const std::function<float(float)>& f);
    // Stretched to 0..1 (a flat field becomes all 0).
    NoiseField& Normalise();

    // Colours by ramp (stops in order of `at`; values outside the first and last take their
    // colours), opaque.
    Image Colorize(std::initializer_list<Stop> ramp) const;
    // A colour image painted texel by texel (colours 0-1), opaque.
    static Image Paint(int size, const std::function<glm::vec3(int x, int y)>& at);

    // Tangent-space normals from the slopes (x right, y up the image, z out), packed to
    // 0-255; `strength` is the height of 1 unit of value in texels.
    Image NormalMap(float strength) const;

private:
    std::size_t Index(int x, int y) const;

    int size_;
    std::vector<float> values_;
};

}  // namespace engine
