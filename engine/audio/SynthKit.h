#pragma once
// SynthKit: small signal helpers for sounds made in code (clip recipes): notes, envelopes,
// band-limited oscillators and whole-buffer touches (normalise, soft clip, fades).
// Times in seconds, frequencies in Hz, samples as floats in -1..1.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace engine::synth {

inline constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

inline float NoteHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

// Rises linearly over `attack`, then falls exponentially with time constant `decay`.
inline float Percussive(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Smooth rise over `attack`, holds, and falls smoothly over `release` after `hold` ends.
// Smoothstep curves: as soft as a raised cosine and much cheaper per sample.
inline float Swell(float t, float attack, float hold, float release) {
    if (t < 0.0f) return 0.0f;
    float a = 1.0f;
    if (t < attack) {
        const float x = t / attack;
        a = x * x * (3.0f - 2.0f * x);
    }
    if (t > hold) {
        const float x = std::clamp((t - hold) / release, 0.0f, 1.0f);
        a *= 1.0f - x * x * (3.0f - 2.0f * x);
    }
    return a;
}

// 0 before a, 1 after b, a smooth S between.
inline float Smoothstep(float a, float b, float t) {
    const float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// The polyBLEP correction that takes the alias out of a saw's or square's jump.
inline float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float x = (phase - 1.0f) / step;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

// A band-limited saw: phase in [0, 1), step = frequency / rate.
inline float Saw(float phase, float step) {
    return 2.0f * phase - 1.0f - PolyBlep(phase, step);
}

inline std::size_t SampleCount(float seconds, float rate) {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * rate);
}

inline void Normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m <= 1e-9f) return;
    const float g = peak / m;
    for (float& v : s) v *= g;
}

// tanh saturation, scaled so that full scale stays full scale.
inline void SoftClip(std::vector<float>& s, float drive) {
    const float norm = 1.0f / std::tanh(drive);
    for (float& v : s) v = std::tanh(drive * v) * norm;
}

// Short linear fades at both ends so a clip starts and stops without a click.
inline void FadeEdges(std::vector<float>& s, std::size_t in, std::size_t out) {
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < std::min(in, n); ++i) s[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < std::min(out, n); ++i) s[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace engine::synth
