/*
 * Turns a cutoff and q into normalised filter coefficients: each shape goes through AngleOf, then
 * Set, and the factories do the same on a fresh filter.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct Angle {
    float cosw, alpha;
};

Angle AngleOf(float rate, float hz, float q) {
    // Keeps w above 0 and at most 0.9 pi, so alpha stays positive; at 44100 Hz, a request for
    // 30000 becomes 19845.
    const float f = std::clamp(hz, 10.0f, 0.45f * rate);
    const float w = 2.0f * std::numbers::pi_v<float> * f / rate;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

}  // namespace

Biquad Biquad::LowPass(float rate, float hz, float q) {
    Biquad b;
    b.SetLowPass(rate, hz, q);
    return b;
}

Biquad Biquad::HighPass(float rate, float hz, float q) {
    Biquad b;
    b.SetHighPass(rate, hz, q);
    return b;
}

Biquad Biquad::BandPass(float rate, float hz, float q) {
    Biquad b;
    b.SetBandPass(rate, hz, q);
    return b;
}

void Biquad::SetLowPass(float rate, float hz, float q) {
    const Angle a = AngleOf(rate, hz, q);
    // Both the b and the a terms sum to 2 - 2 cosw, so a constant input passes at gain 1.
    Set((1 - a.cosw) / 2, 1 - a.cosw, (1 - a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

void Biquad::SetHighPass(float rate, float hz, float q) {
    const Angle a = AngleOf(rate, hz, q);
    Set((1 + a.cosw) / 2, -(1 + a.cosw), (1 + a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

void Biquad::SetBandPass(float rate, float hz, float q) {
    const Angle a = AngleOf(rate, hz, q);
    Set(a.alpha, 0.0f, -a.alpha, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    // Process has no a0 term, so everything is scaled to make it 1; callers pass 1 + alpha, never
    // zero.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

}  // namespace engine
