#pragma once
// SynthLayers: the layers clip recipes add into a mono buffer: decaying bursts of filtered
// noise, pitched thumps that glide down, frequency-modulated bells and a duller echo of the
// whole. Times in seconds from the buffer's start, frequencies in Hz; a layer that runs
// past the buffer's end is cut there.
#include <vector>

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthRandom.h"

namespace engine::synth {

enum class Band { Low, High, Pass };

// How much louder than raw white noise a filtered band must be made to keep its level.
float BandCompensation(Band band, float hz, float q, float rate);
Biquad MakeFilter(Band band, float rate, float hz, float q);

// A decaying burst of filtered noise starting at `start` (time constant `tau`).
void AddNoise(std::vector<float>& out, float rate, SynthRandom& rng, float start, float tau,
              Band band, float hz, float q, float gain);
// A sine whose pitch glides from `from` to `to` Hz (time constant `glide`), decaying.
void AddThump(std::vector<float>& out, float rate, float start, float from, float to, float glide,
              float tau, float gain);
// A frequency-modulated bell tone: the modulator at `ratio` times the pitch, its depth
// fading faster than the tone so the strike is bright and the ring mellow.
void AddBell(std::vector<float>& out, float rate, float start, float hz, float ratio, float index,
             float indexTau, float tau, float gain);
// One duller reflection of the whole sound `delay` seconds later.
void AddEcho(std::vector<float>& s, float rate, float delay, float gain, float hz);

}  // namespace engine::synth
