#include "engine/audio/LoopBus.h"

#include <algorithm>

namespace engine::synth {

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay one period
// long, softened a little on every pass.
void Pluck(LoopBus& bus, float rate, SynthRandom& rng, float start, float hz, float gain,
           float pan) {
    const auto period = static_cast<std::size_t>(std::max(2.0f, std::round(rate / hz)));
    std::vector<float> line(period);
    float prev = 0.0f;
    for (float& v : line) {  // a slightly dull excitation: a felt pick, not a wire
        const float x = rng.Bipolar();
        v = 0.5f * (x + prev);
        prev = x;
    }
    const std::size_t s0 = SampleCount(start, rate);
    const std::size_t n = SampleCount(0.9f, rate);
    const Pan gains(pan);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = i % period;
        const float y = line[k];
        line[k] = 0.996f * 0.5f * (y + line[(k + 1) % period]);
        const float t = static_cast<float>(i) / rate;
        bus.Add(s0 + i, gain * y * Swell(t, 0.002f, 0.6f, 0.3f), gains);
    }
}

}  // namespace engine::synth
