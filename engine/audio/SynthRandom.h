#pragma once
// SynthRandom: the noise and variation source of clip recipes. A fixed algorithm
// (splitmix64) rather than the standard library's distributions, whose output differs
// between library implementations: a seed makes the same clips on every platform.
#include <cstdint>
#include <string_view>

namespace engine {

class SynthRandom {
public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed) {}
    // A stream of a clip's own, from the recipes' seed and the clip's name: a clip does not
    // depend on which others were made before it.
    static SynthRandom ForClip(std::uint64_t seed, std::string_view name) {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the name
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return SynthRandom(seed * 0x9e3779b97f4a7c15ull ^ h);
    }

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1): white noise.
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    // Uniform integer in [0, n).
    int Index(int n) {
        return n > 0 ? static_cast<int>(Next() % static_cast<std::uint64_t>(n)) : 0;
    }

private:
    std::uint64_t state_;
};

}  // namespace engine
