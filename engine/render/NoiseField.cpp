/*
 * Makes square grids of floats and turns them into textures. Fractal, Cells and Pattern fill a new
 * field; Combine, Apply and Normalise change one in place and return it, so calls chain; Colorize
 * and NormalMap read it into RGBA images, while Paint makes an image with no field at all. Values
 * lie row by row, and reads through At wrap round the edges. Fractal values can be negative, so
 * Normalise brings them into 0 to 1 for a colour ramp.
 */
#include "engine/render/NoiseField.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// A small integer hash for cell points: the same seed gives the same stones everywhere.
float Hash01(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps, so overflow is well defined. The low 24 bits are divided by 2^24,
    // which a float holds exactly, so the result can be 0 but never 1.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

int Wrap(int i, int n) {
    // The remainder keeps the sign of i: -1 % 8 is -1, which becomes 7. n must be positive.
    const int m = i % n;
    return m < 0 ? m + n : m;
}

}  // namespace

// size_ must be declared before values_, which is sized from it. The minimum of 1 keeps Wrap from
// dividing by zero.
NoiseField::NoiseField(int size, float fill)
    : size_(std::max(1, size)), values_(static_cast<std::size_t>(size_) * size_, fill) {}

std::size_t NoiseField::Index(int x, int y) const {
    return static_cast<std::size_t>(Wrap(y, size_)) * size_ + Wrap(x, size_);
}

float NoiseField::At(int x, int y) const {
    return values_[Index(x, y)];
}

NoiseField NoiseField::Fractal(int size, glm::ivec2 cells, int octaves, float gain,
                               std::uint8_t seed) {
    NoiseField field(size);
    const float inverse = 1.0f / static_cast<float>(field.size_);
    for (int y = 0; y < field.size_; ++y) {
        for (int x = 0; x < field.size_; ++x) {
            float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
            // Each octave doubles the cells and scales the amplitude by gain: 4 cells, gain 0.5
            // and three octaves give periods 4, 8, 16 and weights 1, 0.5, 0.25, total 1.75.
            glm::ivec2 period = glm::max(cells, glm::ivec2(1));
            for (int o = 0; o < octaves; ++o) {
                // The wrap keeps each octave periodic over the field; stb wraps up to 256.
                const glm::ivec2 wrap = glm::min(period, glm::ivec2(256));
                const float u = static_cast<float>(x) * inverse * static_cast<float>(wrap.x);
                const float v = static_cast<float>(y) * inverse * static_cast<float>(wrap.y);
                sum += amplitude * stb_perlin_noise3_wrap_nonpow2(
                                       u, v, static_cast<float>(o) * 1.7f, wrap.x, wrap.y, 0,
                                       static_cast<unsigned char>(seed + o));
                total += amplitude;
                amplitude *= gain;
                period *= 2;
            }
            // Dividing by the total weight, which needs at least one octave, keeps the range from
            // growing with their number. The values stay signed and are not clamped.
            field.values_[static_cast<std::size_t>(y) * field.size_ + x] = sum / total * 1.6f;
        }
    }
    return field;
}

NoiseField NoiseField::Cells(int size, int cells, std::uint8_t seed) {
    NoiseField field(size);
    cells = std::max(1, cells);
    const float cellSize = static_cast<float>(field.size_) / static_cast<float>(cells);
    for (int y = 0; y < field.size_; ++y) {
        for (int x = 0; x < field.size_; ++x) {
            const int cx = static_cast<int>(static_cast<float>(x) / cellSize);
            const int cy = static_cast<int>(static_cast<float>(y) / cellSize);
            float nearest = 1e9f;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int gx = cx + dx, gy = cy + dy;
                    const int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
                    // The hash takes the wrapped cell, the position the unwrapped one. With 4
                    // cells of 16 pixels, gx = -1 uses the point of cell 3 moved 64 pixels left,
                    // so the pattern joins at the edges.
                    const glm::vec2 point(
                        (static_cast<float>(gx) + Hash01(wx, wy, seed)) * cellSize,
                        (static_cast<float>(gy) + Hash01(wy, wx, seed + 7u)) * cellSize);
                    nearest = std::min(nearest, glm::distance(point, glm::vec2(x, y)));
                }
            }
            // Measured in cell widths: 0 on a point and below 1.42, as a pixel's own cell holds
            // one.
            field.values_[static_cast<std::size_t>(y) * field.size_ + x] = nearest / cellSize;
        }
    }
    return field;
}

NoiseField NoiseField::Pattern(int size, const std::function<float(float, float)>& at) {
    NoiseField field(size);
    const float inverse = 1.0f / static_cast<float>(field.size_);
    for (int y = 0; y < field.size_; ++y) {
        for (int x = 0; x < field.size_; ++x) {
            // Samples pixel centres: size 4 asks for 0.125, 0.375, 0.625 and 0.875.
            field.values_[static_cast<std::size_t>(y) * field.size_ + x] = at(
                (static_cast<float>(x) + 0.5f) * inverse, (static_cast<float>(y) + 0.5f) * inverse);
        }
    }
    return field;
}

NoiseField& NoiseField::Combine(const NoiseField& other,
                                const std::function<float(float, float)>& f) {
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            float& v = values_[static_cast<std::size_t>(y) * size_ + x];
            // A field of another size is read at the same place, scaled.
            v = f(v, other.At(x * other.size_ / size_, y * other.size_ / size_));
        }
    }
    return *this;
}

NoiseField& NoiseField::Apply(const std::function<float(float)>& f) {
    for (float& v : values_) v = f(v);
    return *this;
}

NoiseField& NoiseField::Normalise() {
    const auto [lo, hi] = std::minmax_element(values_.begin(), values_.end());
    // Copied first, because the loop overwrites the elements that lo and hi point to. A flat field
    // becomes 0.
    const float low = *lo, range = *hi - *lo;
    for (float& v : values_) v = range > 1e-6f ? (v - low) / range : 0.0f;
    return *this;
}

Image NoiseField::Colorize(std::initializer_list<Stop> ramp) const {
    Image image(size_, size_);
    std::vector<std::uint8_t>& pixels = image.MutablePixels();
    const std::vector<Stop> stops(ramp);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const float v = values_[i];
        glm::vec3 c = stops.empty() ? glm::vec3(v) : stops.front().color;
        // Stops must rise in position. With stops at 0, 0.5 and 1, a value of 0.75 first takes the
        // second colour whole (t is clamped to 1), then mixes it half and half with the third.
        // Beyond the last stop its colour stays, and two stops at one position make a hard step.
        for (std::size_t s = 1; s < stops.size(); ++s) {
            if (v <= stops[s - 1].at) break;
            const float span = stops[s].at - stops[s - 1].at;
            const float t =
                span > 1e-6f ? std::clamp((v - stops[s - 1].at) / span, 0.0f, 1.0f) : 1.0f;
            c = glm::mix(stops[s - 1].color, stops[s].color, t);
        }
        // Unclamped, 1.2 would round to 306 and be stored in the byte as 50.
        c = glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f));
        pixels[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
        pixels[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
        pixels[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
        pixels[i * 4 + 3] = 255;
    }
    return image;
}

Image NoiseField::Paint(int size, const std::function<glm::vec3(int, int)>& at) {
    Image image(std::max(1, size), std::max(1, size));
    std::vector<std::uint8_t>& pixels = image.MutablePixels();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const glm::vec3 c = glm::clamp(at(x, y), glm::vec3(0.0f), glm::vec3(1.0f));
            const std::size_t i = (static_cast<std::size_t>(y) * image.Width() + x) * 4;
            pixels[i + 0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
            pixels[i + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
            pixels[i + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
            pixels[i + 3] = 255;
        }
    }
    return image;
}

Image NoiseField::NormalMap(float strength) const {
    Image image(size_, size_);
    std::vector<std::uint8_t>& pixels = image.MutablePixels();
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            // Image rows run down, so up the image is toward y - 1.
            const float dx = (At(x + 1, y) - At(x - 1, y)) * 0.5f * strength;
            const float dy = (At(x, y - 1) - At(x, y + 1)) * 0.5f * strength;
            // A flat spot gives the bytes (128, 128, 255). With strength 3 and the right neighbour
            // 0.5 higher than the left, dx is 0.75, n is (-0.6, 0, 0.8) and red is 51.
            const glm::vec3 n = glm::normalize(glm::vec3(-dx, -dy, 1.0f));
            const std::size_t i = (static_cast<std::size_t>(y) * size_ + x) * 4;
            pixels[i + 0] = static_cast<std::uint8_t>(std::lround((n.x * 0.5f + 0.5f) * 255.0f));
            pixels[i + 1] = static_cast<std::uint8_t>(std::lround((n.y * 0.5f + 0.5f) * 255.0f));
            pixels[i + 2] = static_cast<std::uint8_t>(std::lround((n.z * 0.5f + 0.5f) * 255.0f));
            pixels[i + 3] = 255;
        }
    }
    return image;
}

}  // namespace engine
