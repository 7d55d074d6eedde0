#pragma once
// LoopBus: a stereo mix for music that loops: a note written past the end continues at the
// start, so every tail wraps and the loop has no seam. Strike writes any voice onto it,
// Pluck a plucked string (Karplus-Strong). Times in seconds, pans 0 left to 1 right.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/audio/SynthKit.h"
#include "engine/audio/SynthRandom.h"

namespace engine::synth {

// Equal-power gains for a position across the stereo field: 0 left, 1 right.
struct Pan {
    explicit Pan(float pan)
        : left(std::cos(0.5f * std::numbers::pi_v<float> * pan)),
          right(std::sin(0.5f * std::numbers::pi_v<float> * pan)) {}
    float left, right;
};

// A stereo sum that wraps around the loop.
struct LoopBus {
    explicit LoopBus(std::size_t n) : l(n, 0.0f), r(n, 0.0f) {}
    // i may run up to one loop past the end: a tail that wraps.
    void Add(std::size_t i, float v, Pan pan) {
        if (i >= l.size()) i -= l.size();
        l[i] += v * pan.left;
        r[i] += v * pan.right;
    }
    std::vector<float> l, r;
};

// Writes `length` seconds of `voice(t)` from `start` seconds on, wrapped.
template <class Voice>
void Strike(LoopBus& bus, float rate, float start, float length, float pan, Voice&& voice) {
    const std::size_t s0 = SampleCount(start, rate);
    const std::size_t n = SampleCount(length, rate);
    const Pan gains(pan);
    for (std::size_t i = 0; i < n; ++i) bus.Add(s0 + i, voice(static_cast<float>(i) / rate), gains);
}

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay one period
// long, softened a little on every pass.
void Pluck(LoopBus& bus, float rate, SynthRandom& rng, float start, float hz, float gain,
           float pan);

}  // namespace engine::synth
