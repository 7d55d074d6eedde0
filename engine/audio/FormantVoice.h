#pragma once
// FormantVoice: a synthetic voice for short calls (a shout, a grunt, a cry), by formant
// synthesis: a buzz at the voice's pitch plus breath noise, shaped by three resonances of
// the mouth that give the vowel. An Utterance holds the contours of one call over time;
// Speak renders it to mono samples in -1..1.
#include <functional>
#include <vector>

#include "engine/audio/SynthRandom.h"

namespace engine::synth {

// The first three formant frequencies of a vowel, in Hz.
struct Vowel {
    float f1, f2, f3;
};
namespace vowels {
inline constexpr Vowel A{730, 1090, 2440}, E{530, 1840, 2480}, I{300, 2200, 2900},
    U{320, 870, 2240}, Uh{640, 1190, 2390}, O{570, 840, 2410};
}  // namespace vowels

// From `a` at x = 0 to `b` at x = 1, held beyond.
Vowel Blend(Vowel a, Vowel b, float x);

// The contours of one voice call, each a function of time in seconds.
struct Utterance {
    float length = 0.5f;
    std::function<float(float)> pitch;   // Hz
    std::function<Vowel(float)> vowel;   // formant frequencies
    std::function<float(float)> voiced;  // level of the vocal cords' buzz
    std::function<float(float)> breath;  // level of breath noise
    std::function<float(float)> jitter;  // roughness: random pitch wobble, as a fraction
    float drive = 1.5f;                  // shouting strain
};

// Renders the call; normalised to full scale, then strained by its drive.
std::vector<float> Speak(const Utterance& u, float rate, SynthRandom& rng);

}  // namespace engine::synth
