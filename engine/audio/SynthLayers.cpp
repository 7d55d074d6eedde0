#include "engine/audio/SynthLayers.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthKit.h"

namespace engine::synth {

// How much louder than raw white noise a filtered band must be made to keep its level.
float BandCompensation(Band band, float hz, float q, float rate) {
    const float nyquist = 0.5f * rate;
    float fraction = 1.0f;
    switch (band) {
        case Band::Low:
            fraction = hz / nyquist;
            break;
        case Band::High:
            fraction = 1.0f - hz / nyquist;
            break;
        case Band::Pass:
            fraction = hz / std::max(q, 0.1f) / nyquist;
            break;
    }
    return 1.0f / std::sqrt(std::clamp(fraction, 0.002f, 1.0f));
}

Biquad MakeFilter(Band band, float rate, float hz, float q) {
    switch (band) {
        case Band::Low:
            return Biquad::LowPass(rate, hz, q);
        case Band::High:
            return Biquad::HighPass(rate, hz, q);
        case Band::Pass:
            break;
    }
    return Biquad::BandPass(rate, hz, q);
}

// Adds a decaying burst of filtered noise starting at `start` seconds.
void AddNoise(std::vector<float>& out, float rate, SynthRandom& rng, float start, float tau,
              Band band, float hz, float q, float gain) {
    Biquad filter = MakeFilter(band, rate, hz, q);
    gain *= BandCompensation(band, hz, q, rate);
    const std::size_t s0 = SampleCount(start, rate);
    const std::size_t n =
        std::min(out.size() - std::min(s0, out.size()), SampleCount(tau * 7.0f, rate));
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        out[s0 + i] += gain * filter.Process(rng.Bipolar()) * Percussive(t, 0.0004f, tau);
    }
}

// Adds a sine whose pitch glides from `from` to `to` Hz (time constant `glide`), decaying.
void AddThump(std::vector<float>& out, float rate, float start, float from, float to, float glide,
              float tau, float gain) {
    const std::size_t s0 = SampleCount(start, rate);
    const std::size_t n =
        std::min(out.size() - std::min(s0, out.size()), SampleCount(tau * 7.0f, rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        phase += (to + (from - to) * std::exp(-t / glide)) / rate;
        out[s0 + i] += gain * std::sin(kTau * static_cast<float>(phase - std::floor(phase))) *
                       Percussive(t, 0.001f, tau);
    }
}

// Adds a frequency-modulated bell tone: the modulator at `ratio` times the pitch, its depth
// fading faster than the tone so the strike is bright and the ring mellow.
void AddBell(std::vector<float>& out, float rate, float start, float hz, float ratio, float index,
             float indexTau, float tau, float gain) {
    const std::size_t s0 = SampleCount(start, rate);
    const std::size_t n =
        std::min(out.size() - std::min(s0, out.size()), SampleCount(tau * 7.0f, rate));
    // Phases in cycles, kept in [0, 1) so float sines stay exact; decays as running products.
    const float carrierStep = hz / rate, modStep = hz * ratio / rate;
    const float indexFall = std::exp(-1.0f / (indexTau * rate));
    const std::size_t attack = std::max<std::size_t>(1, SampleCount(0.002f, rate));
    const float fall = std::exp(-1.0f / (tau * rate));
    float carrier = 0.0f, mod = 0.0f, depth = index, level = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float env = i < attack ? static_cast<float>(i) / attack : (level *= fall);
        out[s0 + i] += gain * env * std::sin(kTau * carrier + depth * std::sin(kTau * mod));
        depth *= indexFall;
        carrier += carrierStep;
        mod += modStep;
        carrier -= std::floor(carrier);
        mod -= std::floor(mod);
    }
}

// Adds one duller reflection of the whole sound `delay` seconds later.
void AddEcho(std::vector<float>& s, float rate, float delay, float gain, float hz) {
    const std::size_t d = SampleCount(delay, rate);
    if (d == 0 || d >= s.size()) return;
    const std::vector<float> dry = s;
    Biquad dull = Biquad::LowPass(rate, hz);
    for (std::size_t i = 0; i + d < s.size(); ++i) s[i + d] += gain * dull.Process(dry[i]);
}

}  // namespace engine::synth
