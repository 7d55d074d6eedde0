/*
 * Paints the two built-in particle sprites in code, a round spot and a lumpy puff. Both come from
 * one routine that computes alpha per pixel, and the puff passes in a function that thins it. Each
 * is built on first use and shared from then on.
 */
#include "engine/render/ParticleMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr int kSide = 64;

// Alpha from the distance to the middle, 0..1 at the rim; `lumps` breaks the edge up.
std::shared_ptr<Image> Spot(float (*lumps)(int x, int y)) {
    // Colour stays white even where alpha is 0, so filtering at the rim brings in no dark fringe.
    auto image = std::make_shared<Image>(kSide, kSide, glm::u8vec4(255, 255, 255, 0));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel centres map to -1..1: x = 0 gives about -0.98 and x = 63 about 0.98. Corners
            // lie beyond distance 1 and clamp to alpha 0.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            a = a * a * (3.0f - 2.0f * a);  // smooth falloff
            if (lumps) a *= lumps(x, y);
            image->Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
        }
    }
    return image;
}

// A few overlapping blobs, fixed, so every puff has the same soft lumpy shape.
float PuffLumps(int x, int y) {
    struct Blob {
        float x, y, r;
    };
    static const Blob blobs[] = {{0.35f, 0.4f, 0.32f},
                                 {0.62f, 0.36f, 0.3f},
                                 {0.5f, 0.64f, 0.34f},
                                 {0.3f, 0.66f, 0.22f},
                                 {0.7f, 0.62f, 0.24f}};
    const float u = (static_cast<float>(x) + 0.5f) / kSide;
    const float v = (static_cast<float>(y) + 0.5f) / kSide;
    float best = 0.0f;
    for (const Blob& b : blobs) {
        const float d = std::sqrt((u - b.x) * (u - b.x) + (v - b.y) * (v - b.y)) / b.r;
        // Strongest blob wins, not the sum. Each is full within 0.2 of its radius and gone at 1.2.
        best = std::max(best, std::clamp(1.2f - d, 0.0f, 1.0f));
    }
    return std::min(1.0f, best * 1.4f);
}

}  // namespace

const ImagePtr& ParticleMaterial::SoftSpot() {
    static const ImagePtr spot = Spot(nullptr);
    return spot;
}

const ImagePtr& ParticleMaterial::Puff() {
    static const ImagePtr puff = Spot(&PuffLumps);
    return puff;
}

}  // namespace engine
