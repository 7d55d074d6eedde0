// The menu music: a calm, slightly wistful loop for the front end. A minor, F, C, G at 96
// beats a minute, four bars (10 s), stereo: a pad of detuned saws, a plucked arpeggio with a
// ping-pong echo, a syncopated bass and a soft kit. Every note is written around the loop (a
// tail that runs past the end continues at the start) and the echo runs until it settles, so
// the clip loops without a seam.
#include <cmath>

#include "content/audio/SoundRecipes.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/LoopBus.h"
#include "engine/audio/SynthKit.h"

namespace content {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::Biquad;
using engine::SynthRandom;
using namespace engine::synth;

AudioClipPtr SoundRecipes::MenuMusic() const {
    SynthRandom rng = RandomFor("music_menu");
    const float beat = 60.0f / 96.0f;
    const float bar = 4.0f * beat;
    const float eighth = 0.5f * beat;
    const std::size_t n = SampleCount(4.0f * bar, rate_);
    LoopBus mix(n), plucks(n);

    struct Chord {
        int bass;
        int notes[3];
    };
    static constexpr Chord kChords[4] = {
        {45, {57, 60, 64}},  // A minor
        {41, {57, 60, 65}},  // F
        {48, {55, 60, 64}},  // C
        {43, {55, 59, 62}},  // G
    };

    for (int b = 0; b < 4; ++b) {
        const Chord& chord = kChords[b];
        const float barStart = b * bar;

        // Pad: three saws per note, a few cents apart and spread left, centre and right,
        // through a low-pass that breathes once per loop.
        for (int note : chord.notes) {
            float phase[3], step[3];
            for (int k = 0; k < 3; ++k) {
                phase[k] = rng.Uniform();
                step[k] =
                    NoteHz(static_cast<float>(note) + 0.07f * static_cast<float>(k - 1)) / rate_;
            }
            const Pan side[3] = {Pan(0.2f), Pan(0.5f), Pan(0.8f)};
            const Pan hardLeft(0.0f), hardRight(1.0f);
            Biquad toneL, toneR;
            const std::size_t s0 = SampleCount(barStart, rate_);
            const std::size_t count = SampleCount(bar + 0.9f, rate_);
            for (std::size_t i = 0; i < count; ++i) {
                const float t = static_cast<float>(i) / rate_;
                if (i % 32 == 0) {
                    const float hz = 900.0f + 450.0f * std::sin(kTau * 0.1f * (barStart + t));
                    toneL.SetLowPass(rate_, hz, 0.6f);
                    toneR.SetLowPass(rate_, hz, 0.6f);
                }
                float l = 0.0f, r = 0.0f;
                for (int k = 0; k < 3; ++k) {
                    phase[k] += step[k];
                    if (phase[k] >= 1.0f) phase[k] -= 1.0f;
                    const float v = Saw(phase[k], step[k]);
                    l += v * side[k].left;
                    r += v * side[k].right;
                }
                const float level = 0.05f * Swell(t, 0.5f, bar, 0.9f);
                mix.Add(s0 + i, level * toneL.Process(l), hardLeft);
                mix.Add(s0 + i, level * toneR.Process(r), hardRight);
            }
        }

        // Bass: a 3-3-2 figure on the root, pushed into the next bar at the end of the loop.
        std::vector<int> hits = {0, 3, 6};
        if (b == 3) hits.push_back(7);
        for (int e : hits) {
            const float hz = NoteHz(static_cast<float>(chord.bass));
            const float step = hz / rate_;
            float phase = 0.0f;
            Biquad warm = Biquad::LowPass(rate_, 500.0f);
            Strike(mix, rate_, barStart + e * eighth, 1.2f, 0.5f, [&](float t) {
                phase += step;
                if (phase >= 1.0f) phase -= 1.0f;
                const float v = std::sin(kTau * phase) + 0.35f * warm.Process(Saw(phase, step));
                return 0.28f * v * Percussive(t, 0.005f, 0.3f);
            });
        }

        // Arpeggio: up and down the chord an octave higher, eighths, a touch loose in time.
        static constexpr int kPattern[8] = {0, 1, 2, 1, 0, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
            const int k = kPattern[e];
            const int midi = (k == 3 ? chord.notes[0] + 12 : chord.notes[k]) + 12;
            const float when = barStart + e * eighth + rng.Range(0.0f, 0.006f);
            Pluck(plucks, rate_, rng, when, NoteHz(static_cast<float>(midi)),
                  0.16f * rng.Range(0.85f, 1.0f), e % 2 == 0 ? 0.35f : 0.65f);
        }

        // Kit: kick on one and three, a soft snare on two and four, hats on the eighths.
        for (float kickBeat : {0.0f, 2.0f}) {
            double phase = 0.0;
            Strike(mix, rate_, barStart + kickBeat * beat, 0.6f, 0.5f, [&](float t) {
                phase += (42.0f + 68.0f * std::exp(-t / 0.04f)) / rate_;
                return 0.45f * std::sin(kTau * static_cast<float>(phase - std::floor(phase))) *
                       Percussive(t, 0.002f, 0.22f);
            });
        }
        for (float snareBeat : {1.0f, 3.0f}) {
            Biquad snap = Biquad::BandPass(rate_, 1800.0f, 0.8f);
            Strike(mix, rate_, barStart + snareBeat * beat, 0.4f, 0.5f, [&](float t) {
                return 0.5f * snap.Process(rng.Bipolar()) * Percussive(t, 0.001f, 0.09f) +
                       0.12f * std::sin(kTau * 185.0f * t) * Percussive(t, 0.001f, 0.05f);
            });
        }
        for (int e = 0; e < 8; ++e) {
            const bool open = e == 7 && b % 2 == 1;
            const float level = (e % 2 == 1 ? 0.09f : 0.05f) * rng.Range(0.8f, 1.0f);
            Biquad hiss = Biquad::HighPass(rate_, 7000.0f);
            Strike(mix, rate_, barStart + e * eighth + rng.Range(0.0f, 0.004f), open ? 0.6f : 0.15f,
                   0.62f, [&](float t) {
                       return level * hiss.Process(rng.Bipolar()) *
                              Percussive(t, 0.0005f, open ? 0.12f : 0.022f);
                   });
        }
    }

    // Ping-pong echo on the plucks, a dotted eighth: the left line feeds the right and back.
    // Three turns round the loop let the echoes settle, so the last turn wraps cleanly.
    {
        const std::size_t d = SampleCount(0.75f * beat, rate_);
        std::vector<float> left(d, 0.0f), right(d, 0.0f);
        Biquad dullL = Biquad::LowPass(rate_, 2500.0f), dullR = Biquad::LowPass(rate_, 2500.0f);
        std::size_t pos = 0;
        for (int pass = 0; pass < 3; ++pass) {
            for (std::size_t i = 0; i < n; ++i) {
                const float echoL = left[pos], echoR = right[pos];
                left[pos] = dullL.Process(0.5f * (plucks.l[i] + plucks.r[i]) + 0.38f * echoR);
                right[pos] = dullR.Process(0.38f * echoL);
                pos = (pos + 1) % d;
                if (pass == 2) {
                    mix.l[i] += plucks.l[i] + 0.5f * echoL;
                    mix.r[i] += plucks.r[i] + 0.5f * echoR;
                }
            }
        }
    }

    std::vector<float> stereo(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        stereo[2 * i] = mix.l[i];
        stereo[2 * i + 1] = mix.r[i];
    }
    Normalize(stereo, 1.0f);
    SoftClip(stereo, 1.3f);
    Normalize(stereo, 0.7f);
    return AudioClip::Create("music_menu", 2, static_cast<int>(rate_), std::move(stereo));
}

}  // namespace content
