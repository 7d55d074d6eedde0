/*
 * Renders a call in one pass: a wobbling pitch drives a softened saw, which joins breath noise in
 * three parallel band-passes, then a high-pass. Wobble and breath draw from one random stream, so
 * the order of draws shapes the samples.
 */
#include "engine/audio/FormantVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthKit.h"

namespace engine::synth {

Vowel Blend(Vowel a, Vowel b, float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// Formant synthesis: a buzz at the voice's pitch (a band-limited saw, softened like the
// glottis) plus breath noise, shaped by three resonances of the mouth for the vowel.
std::vector<float> Speak(const Utterance& u, float rate, SynthRandom& rng) {
    std::vector<float> out(SampleCount(u.length, rate));
    Biquad f1, f2, f3;
    Biquad wobble = Biquad::LowPass(rate, 25.0f);
    Biquad dc = Biquad::HighPass(rate, 90.0f);
    float phase = 0.0f, soft = 0.0f;
    const float softCoeff = std::exp(-kTau * 900.0f / rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Contours for the vowel are read every 32 samples, about 0.7 ms at 44100 Hz; sample 0
        // sets the filters before their first use.
        if (i % 32 == 0) {
            const Vowel v = u.vowel(t);
            // Centre over bandwidth: 730 Hz / 90 gives a Q of about 8.1.
            f1.SetBandPass(rate, v.f1, v.f1 / 90.0f);
            f2.SetBandPass(rate, v.f2, v.f2 / 110.0f);
            f3.SetBandPass(rate, v.f3, v.f3 / 170.0f);
        }
        const float w = std::clamp(wobble.Process(rng.Bipolar()) * 12.0f, -1.0f, 1.0f);
        const float hz = u.pitch(t) * (1.0f + u.jitter(t) * w);
        const float step = hz / rate;
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        soft = softCoeff * soft + (1.0f - softCoeff) * Saw(phase, step);
        const float source = soft * 4.0f * u.voiced(t) + rng.Bipolar() * u.breath(t) * 0.5f;
        const float y = f1.Process(source) + 0.6f * f2.Process(source) + 0.3f * f3.Process(source);
        out[i] = dc.Process(y);
    }
    // Levelled first, so the drive meets a known peak, which the clip keeps at 1.
    Normalize(out, 1.0f);
    SoftClip(out, u.drive);
    return out;
}

}  // namespace engine::synth
