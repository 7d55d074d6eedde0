#include "engine/core/Random.h"

namespace engine {

float Random::Value() {
    // 24 random bits over 2^24 - 1: every float in the grid, 0 and 1 included.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(engine_() >> 40) / static_cast<float>(kSteps);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
