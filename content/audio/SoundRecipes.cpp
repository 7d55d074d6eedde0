/*
 * Synthesises the game's sound effects and voices in code, from sine waves, filtered noise and
 * envelopes. Make maps a clip name to one recipe; the recipe adds its layers into a float buffer,
 * shapes the level and hands the buffer to Mono. The recipes share just the seed and the rate,
 * which the constructor sets. Within a recipe the order of the random draws is part of the sound:
 * adding, dropping or moving one changes what that clip's later layers draw. A new clip needs an
 * entry both in StandardNames and in Make.
 */
#include "content/audio/SoundRecipes.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/Biquad.h"
#include "engine/audio/FormantVoice.h"
#include "engine/audio/SynthKit.h"
#include "engine/audio/SynthLayers.h"
#include "engine/core/Log.h"

namespace content {

// The fingerprint of the recipes' code and of the synthesis kit they use (generated).
extern const char* const kRecipesVersion;

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::Biquad;
using engine::SynthRandom;
using namespace engine::synth;

// The rate is clamped before it is stored, so a request for 4000 Hz builds clips at 8000 Hz, and
// Key reports 8000 as well.
SoundRecipes::SoundRecipes(std::uint64_t seed, int sampleRate)
    : seed_(seed), rate_(static_cast<float>(std::clamp(sampleRate, 8000, 96000))) {}

// The generator is derived from the seed and the clip's name, so what one recipe draws does not
// depend on which clips were made before it.
SynthRandom SoundRecipes::RandomFor(std::string_view name) const {
    return SynthRandom::ForClip(seed_, name);
}

// Wraps a finished buffer as a one-channel clip. Stereo material cannot go through here, because
// the channel count is fixed at 1.
AudioClipPtr SoundRecipes::Mono(std::string name, std::vector<float> samples) const {
    return AudioClip::Create(std::move(name), 1, static_cast<int>(rate_), std::move(samples));
}

// The list is built on the first call and then shared by reference. Has and MakeAhead read it, but
// Make does not, so a recipe added to Make alone works by name yet is missing from both.
const std::vector<std::string>& SoundRecipes::StandardNames() {
    static const std::vector<std::string> names = {
        "ui_click",        "ui_back",         "ui_extra",        "heal_chime",
        "music_menu",      "wave_start",      "wave_end",        "gunshot_pistol",
        "gunshot_rifle",   "gunshot_shotgun", "gunshot_sniper",  "gunshot_silenced",
        "explosion_1",     "explosion_2",     "explosion_3",     "footstep_1",
        "footstep_2",      "footstep_3",      "footstep_4",      "knife_swing_1",
        "knife_swing_2",   "bullet_impact",   "voice_alert_1",   "voice_alert_2",
        "voice_hurt_1",    "voice_hurt_2",    "voice_death_1",   "voice_death_2",
        "footstep_soft_1", "footstep_soft_2", "footstep_soft_3", "voice_follow_1",
        "voice_follow_2",  "voice_stay_1",    "voice_stay_2",    "voice_thanks_1",
        "voice_thanks_2",  "voice_laugh_1",
    };
    return names;
}

bool SoundRecipes::Has(std::string_view name) const {
    const std::vector<std::string>& names = StandardNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The text names what shapes the samples: clip, seed, rate and recipe version. A change in one of
// them gives a different key, so clips from before and after the change are not taken for each
// other.
std::string SoundRecipes::Key(std::string_view name) const {
    return fmt::format("{} seed {} rate {} recipes {}", name, seed_, rate_, kRecipesVersion);
}

std::vector<std::string> SoundRecipes::MakeAhead() const {
    // The menu music first: the menu's first frame plays it.
    std::vector<std::string> names = {"music_menu"};
    // The rest follow in StandardNames order. The comparison with the first entry keeps the music
    // from being listed twice.
    for (const std::string& name : StandardNames())
        if (name != names.front()) names.push_back(name);
    return names;
}

// Tries the exact names first, then the numbered families. A name that fits neither logs a warning
// and gives a null clip, so callers must be ready for null.
AudioClipPtr SoundRecipes::Make(std::string_view name) const {
    auto variant = [&](std::string_view prefix) {
        // The rest of the name is copied into a string because atoi needs a terminated one and a
        // string_view has no such promise. "footstep_3" without its prefix leaves "3"; an empty or
        // non-numeric rest gives 0.
        return std::atoi(std::string(name.substr(prefix.size())).c_str());
    };
    if (name == "ui_click") return Click();
    if (name == "ui_back") return Back();
    if (name == "ui_extra") return ExtraButton();
    if (name == "heal_chime") return HealChime();
    if (name == "music_menu") return MenuMusic();
    if (name == "wave_start") return WaveStart();
    if (name == "wave_end") return WaveEnd();
    if (name == "gunshot_pistol") return Gunshot(Gun::Pistol);
    if (name == "gunshot_rifle") return Gunshot(Gun::Rifle);
    if (name == "gunshot_shotgun") return Gunshot(Gun::Shotgun);
    if (name == "gunshot_sniper") return Gunshot(Gun::Sniper);
    if (name == "gunshot_silenced") return Gunshot(Gun::Silenced);
    if (name == "bullet_impact") return BulletImpact();
    struct Family {
        std::string_view prefix;
        int count;
        std::function<AudioClipPtr(int)> make;
    };
    // The lambdas capture by reference and use this object, so the table must not outlive the
    // call. Each count is the highest variant number the family accepts.
    const Family families[] = {
        {"explosion_", 3, [&](int v) { return Explosion(v); }},
        {"footstep_soft_", 3, [&](int v) { return SoftFootstep(v); }},
        {"footstep_", 4, [&](int v) { return Footstep(v); }},
        {"knife_swing_", 2, [&](int v) { return KnifeSwing(v); }},
        {"voice_alert_", 2, [&](int v) { return Voice(Call::Alert, v); }},
        {"voice_hurt_", 2, [&](int v) { return Voice(Call::Hurt, v); }},
        {"voice_death_", 2, [&](int v) { return Voice(Call::Death, v); }},
        {"voice_follow_", 2, [&](int v) { return Voice(Call::Follow, v); }},
        {"voice_stay_", 2, [&](int v) { return Voice(Call::Stay, v); }},
        {"voice_thanks_", 2, [&](int v) { return Voice(Call::Thanks, v); }},
        {"voice_laugh_", 1, [&](int v) { return Voice(Call::Laugh, v); }},
    };
    for (const Family& f : families) {
        if (!name.starts_with(f.prefix)) continue;
        const int v = variant(f.prefix);
        // A number out of range moves on to the next family instead of ending the search.
        // "footstep_soft_2" also begins with "footstep_", but there "soft_2" parses as 0 and is
        // passed over, so the order of the table does not decide the result. "footstep_5" exceeds
        // its family's 4 and ends at the warning.
        if (v >= 1 && v <= f.count) return f.make(v);
    }
    engine::Log::Warn("sound recipes: no recipe for '{}'", name);
    return nullptr;
}

// --- interface ---

AudioClipPtr SoundRecipes::Click() const {
    SynthRandom rng = RandomFor("ui_click");
    std::vector<float> s(SampleCount(0.06f, rate_));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        // The higher the partial, the faster it dies: 3.5 ms, 10 ms and 16 ms. By the end of the
        // 60 ms buffer the slowest is down to exp(-3.75), about 2 percent, and the closing fade
        // removes what is left.
        s[i] = 0.6f * std::sin(kTau * 2300.0f * t) * std::exp(-t / 0.0035f) +
               0.4f * std::sin(kTau * 1250.0f * t) * std::exp(-t / 0.010f) +
               0.25f * std::sin(kTau * 520.0f * t) * std::exp(-t / 0.016f);
    }
    AddNoise(s, rate_, rng, 0.0f, 0.0022f, Band::Pass, 4200.0f, 1.2f, 0.5f);
    FadeEdges(s, 4, SampleCount(0.005f, rate_));
    // Levelling comes after the fades, so the target applies to the samples as they will be
    // played. The other recipes here keep the same order.
    Normalize(s, 0.5f);
    return Mono("ui_click", std::move(s));
}

AudioClipPtr SoundRecipes::Back() const {
    SynthRandom rng = RandomFor("ui_back");
    std::vector<float> s(SampleCount(0.32f, rate_));
    const struct {
        float start, hz;
    } notes[] = {{0.0f, 784.0f}, {0.075f, 523.25f}};  // G5 falling to C5
    for (const auto& n : notes) {
        const std::size_t s0 = SampleCount(n.start, rate_);
        // Each note is added over the rest of the buffer, so the first is still ringing when the
        // second enters at 75 ms. The bound on s0 + i stops the later one at the buffer's end.
        for (std::size_t i = 0; s0 + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / rate_;
            const float tone = std::sin(kTau * n.hz * t) +
                               0.25f * std::sin(2.0f * kTau * n.hz * t) +
                               0.08f * std::sin(3.0f * kTau * n.hz * t);
            s[s0 + i] += 0.5f * tone * Percussive(t, 0.003f, 0.055f);
        }
    }
    AddNoise(s, rate_, rng, 0.0f, 0.002f, Band::Low, 2500.0f, 0.7f, 0.15f);
    FadeEdges(s, 4, SampleCount(0.01f, rate_));
    Normalize(s, 0.45f);
    return Mono("ui_back", std::move(s));
}

AudioClipPtr SoundRecipes::ExtraButton() const {
    std::vector<float> s(SampleCount(0.5f, rate_));
    const float notes[] = {NoteHz(84), NoteHz(88), NoteHz(91)};  // C6 E6 G6, rising
    // The bells start at 0, 55 and 110 ms and overlap. Neither this recipe nor HealChime draws
    // random numbers, so the seed changes their keys but not their sound.
    for (int k = 0; k < 3; ++k) {
        AddBell(s, rate_, 0.055f * k, notes[k], 2.0f, 2.2f, 0.04f, 0.11f, 0.5f);
    }
    FadeEdges(s, 4, SampleCount(0.02f, rate_));
    Normalize(s, 0.5f);
    return Mono("ui_extra", std::move(s));
}

AudioClipPtr SoundRecipes::HealChime() const {
    std::vector<float> s(SampleCount(1.5f, rate_));
    const float notes[] = {NoteHz(81), NoteHz(85), NoteHz(88), NoteHz(93)};  // A major, rising
    for (int k = 0; k < 4; ++k) {
        AddBell(s, rate_, 0.085f * k, notes[k], 3.5f, 1.1f, 0.25f, 0.42f, 0.45f);
        // A second, quieter bell an octave up starts with each note and brightens its attack.
        AddBell(s, rate_, 0.085f * k, 2.0f * notes[k], 1.0f, 0.3f, 0.1f, 0.2f, 0.12f);
    }
    // A soft warm bed under the bells, with a slow shimmer.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        const float bed = std::sin(kTau * NoteHz(69) * t) + 0.7f * std::sin(kTau * NoteHz(76) * t);
        // The shimmer is a 5.5 Hz tremolo that moves the bed's level between 0.85 and 1.15 times.
        s[i] +=
            0.18f * bed * Swell(t, 0.12f, 0.5f, 0.8f) * (1.0f + 0.15f * std::sin(kTau * 5.5f * t));
    }
    FadeEdges(s, 4, SampleCount(0.03f, rate_));
    Normalize(s, 0.55f);
    return Mono("heal_chime", std::move(s));
}

// --- stingers ---

AudioClipPtr SoundRecipes::Stinger(std::string name, const std::vector<std::vector<int>>& chords,
                                   const std::vector<float>& times, float length, float brightness,
                                   bool pickupSnare) const {
    // Chord k starts at times[k], so times needs at least as many entries as chords, in rising
    // order and inside the length. The name is read here because the last line moves it away.
    SynthRandom rng = RandomFor(name);
    std::vector<float> s(SampleCount(length, rate_));
    for (std::size_t k = 0; k < chords.size(); ++k) {
        const bool last = k + 1 == chords.size();
        const float start = times[k];
        // A chord is held until the next one starts, and the last until 0.7 s before the end,
        // which leaves room for its release. In WaveStart the holds are 0.13 s, 0.13 s and 2.2 -
        // 0.7 - 0.26 = 1.24 s.
        const float hold = (last ? length - 0.7f : times[k + 1]) - start;
        for (int midi : chords[k]) {
            for (float detune : {-0.06f, 0.06f}) {  // two saws a few cents apart: a section
                Biquad tone;
                // A random starting phase for each saw keeps the detuned pair from starting in
                // step.
                float phase = rng.Uniform();
                const float hz = NoteHz(static_cast<float>(midi) + detune);
                const std::size_t s0 = SampleCount(start, rate_);
                // Half a second past the hold covers the 0.45 s release, and the first term keeps
                // the note inside the buffer. The subtraction is unsigned, so s0 must not exceed
                // the buffer's size.
                const std::size_t n = std::min(s.size() - s0, SampleCount(hold + 0.5f, rate_));
                for (std::size_t i = 0; i < n; ++i) {
                    const float t = static_cast<float>(i) / rate_;
                    // The filter is retuned once in 16 samples, which follows the envelope closely
                    // enough without working out coefficients for each sample. At brightness 1 the
                    // cutoff falls from at most 4050 Hz towards 1250 Hz; at WaveEnd's 0.75, from
                    // 3125 Hz towards 1025 Hz.
                    if (i % 16 == 0) {
                        const float open = Percussive(t, 0.03f, 0.22f);
                        tone.SetLowPass(rate_, 350.0f + brightness * (2800.0f * open + 900.0f),
                                        1.1f);
                    }
                    phase += hz / rate_;
                    // One subtraction is enough, since a note advances by far less than a whole
                    // cycle per sample.
                    if (phase >= 1.0f) phase -= 1.0f;
                    s[s0 + i] +=
                        0.12f * tone.Process(Saw(phase, hz / rate_)) * Swell(t, 0.02f, hold, 0.45f);
                }
            }
        }
        // A thump and a dull knock mark each chord's start, with the last thump longer and louder.
        // The snare layer is for the chords before the last, and the high hiss for the last alone.
        AddThump(s, rate_, start, 95.0f, 55.0f, 0.08f, last ? 0.45f : 0.2f, last ? 0.5f : 0.3f);
        AddNoise(s, rate_, rng, start, 0.03f, Band::Low, 300.0f, 0.7f, 0.3f);
        if (pickupSnare && !last) {
            AddNoise(s, rate_, rng, start, 0.07f, Band::Pass, 2000.0f, 0.8f, 0.5f);
            AddThump(s, rate_, start, 210.0f, 180.0f, 0.05f, 0.03f, 0.2f);
        }
        if (last) AddNoise(s, rate_, rng, start, 0.8f, Band::High, 6500.0f, 0.7f, 0.1f);
    }
    // Clipping changes the peak, so the final level is set after it.
    SoftClip(s, 1.6f);
    FadeEdges(s, 4, SampleCount(0.06f, rate_));
    Normalize(s, 0.8f);
    return Mono(std::move(name), std::move(s));
}

AudioClipPtr SoundRecipes::WaveStart() const {
    // D minor: two quick pickups, then the full chord held: a call to arms.
    return Stinger("wave_start", {{50, 62}, {50, 62}, {50, 57, 62, 65, 69}}, {0.0f, 0.13f, 0.26f},
                   2.2f, 1.0f, true);
}

AudioClipPtr SoundRecipes::WaveEnd() const {
    // B flat, C, then D major: a rising resolution.
    return Stinger("wave_end", {{46, 53, 58, 62}, {48, 55, 60, 64}, {50, 57, 62, 66, 69}},
                   {0.0f, 0.28f, 0.56f}, 2.6f, 0.75f, false);
}

// --- weapons ---

AudioClipPtr SoundRecipes::Gunshot(Gun gun) const {
    // Each class is a mix of the same layers in different measure: the supersonic crack,
    // the muzzle blast's body, a low thump, the room's tail and one echo.
    struct Shape {
        // The name both seeds the generator and labels the clip, so renaming a gun also changes
        // its sound.
        const char* name;
        float length;
        // In each layer the gain is its share of the mix and the tau its decay time in seconds.
        // For the crack, Hz is the high-pass cutoff.
        float crackGain, crackTau, crackHz;
        // The body's low-pass cutoff glides from the first frequency to the second as the blast
        // fades. The thump's pitch glides in the same way between its own pair.
        float bodyGain, bodyTau, bodyFrom, bodyTo;
        float thumpGain, thumpTau, thumpFrom, thumpTo;
        float tailGain, tailTau, tailHz;
        // The delay is in seconds; a gain of 0 leaves the echo out, as for the silenced gun.
        float echoDelay, echoGain;
        // Drive is how hard the mix is pushed into the soft clipper, and peak the level of the
        // finished clip.
        float drive, peak;
    };
    // Rows are picked by the numeric value of Gun with no range check, so they must stand in the
    // enum's order and each value needs a row.
    static constexpr Shape kShapes[] = {
        {"gunshot_pistol", 0.55f, 1.0f, 0.0025f, 1500,  0.9f, 0.028f, 3200,  800,  0.6f,
         0.045f,           190,   75,   0.22f,   0.16f, 1300, 0.075f, 0.22f, 1.6f, 0.85f},
        {"gunshot_rifle", 0.85f, 1.2f, 0.002f, 2200,  1.0f, 0.034f, 5200,  1000, 0.75f,
         0.055f,          150,   55,   0.3f,   0.28f, 1600, 0.095f, 0.28f, 2.0f, 0.9f},
        {"gunshot_shotgun",
         1.1f,
         0.9f,
         0.0035f,
         1200,
         1.2f,
         0.065f,
         2600,
         450,
         1.0f,
         0.095f,
         120,
         42,
         0.4f,
         0.42f,
         950,
         0.11f,
         0.32f,
         2.4f,
         0.95f},
        {"gunshot_sniper", 1.7f, 1.4f, 0.0016f, 2600, 1.0f, 0.04f, 6500, 1200, 0.95f,
         0.075f,           125,  45,   0.36f,   0.6f, 1900, 0.18f, 0.3f, 2.2f, 0.95f},
        {"gunshot_silenced",
         0.35f,
         0.25f,
         0.0006f,
         3000,
         0.8f,
         0.022f,
         1400,
         350,
         0.45f,
         0.028f,
         210,
         95,
         0.06f,
         0.05f,
         900,
         0.0f,
         0.0f,
         1.2f,
         0.55f},
    };
    const Shape& g = kShapes[static_cast<int>(gun)];
    SynthRandom rng = RandomFor(g.name);
    // One factor shifts the body's cutoff, the thump's pitch and the body and tail decays
    // together, so the gun seems a little larger or smaller as a whole. The crack and the thump's
    // decay stay as the table has them.
    const float vary = rng.Range(0.94f, 1.06f);  // no two seeds fire quite the same gun

    std::vector<float> s(SampleCount(g.length, rate_));
    Biquad crack = Biquad::HighPass(rate_, g.crackHz);
    Biquad body;
    Biquad tail = Biquad::LowPass(rate_, g.tailHz);
    const float crackLevel = g.crackGain * BandCompensation(Band::High, g.crackHz, 0.7f, rate_);
    // The body's gain is compensated for the cutoff it settles at, not the one it starts from. The
    // wider opening therefore lets more noise through and gives the blast a louder, brighter
    // start.
    const float bodyLevel = g.bodyGain * BandCompensation(Band::Low, g.bodyTo, 0.8f, rate_);
    const float tailLevel = g.tailGain * BandCompensation(Band::Low, g.tailHz, 0.7f, rate_);
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        if (i % 16 == 0) {
            // For the pistol with vary at 1 the cutoff starts at 3200 Hz and after 30 ms has come
            // down to 800 + 2400 * 0.37, about 1680 Hz.
            body.SetLowPass(
                rate_, vary * (g.bodyTo + (g.bodyFrom - g.bodyTo) * std::exp(-t / 0.03f)), 0.8f);
        }
        // The phase is summed sample by sample because the pitch is falling: multiplying the
        // current frequency by t would bend it wrongly. The sum is kept in double, and just its
        // fraction goes to the sine, so precision holds as it grows.
        thumpPhase +=
            vary * (g.thumpTo + (g.thumpFrom - g.thumpTo) * std::exp(-t / 0.025f)) / rate_;
        // Crack, body and tail each take their own noise sample, so the three layers do not move
        // in step.
        const float v =
            crackLevel * crack.Process(rng.Bipolar()) * Percussive(t, 0.0003f, g.crackTau) +
            bodyLevel * body.Process(rng.Bipolar()) * Percussive(t, 0.0008f, g.bodyTau * vary) +
            g.thumpGain * std::sin(kTau * static_cast<float>(thumpPhase - std::floor(thumpPhase))) *
                Percussive(t, 0.001f, g.thumpTau) +
            tailLevel * tail.Process(rng.Bipolar()) * Percussive(t, 0.004f, g.tailTau * vary);
        s[i] = v;
    }
    if (gun == Gun::Silenced) {
        // The slide cycling: a sharp click, then the slide running home.
        AddNoise(s, rate_, rng, 0.012f, 0.0015f, Band::Pass, 3500.0f, 2.0f, 0.35f);
        AddNoise(s, rate_, rng, 0.05f, 0.006f, Band::Pass, 1800.0f, 1.5f, 0.2f);
    }
    if (g.echoGain > 0.0f) AddEcho(s, rate_, g.echoDelay, g.echoGain, 1800.0f);
    // This echo runs on a buffer that already holds the first one, so the 0.18 s echo is repeated
    // as well.
    if (gun == Gun::Sniper) AddEcho(s, rate_, 0.41f, 0.16f, 1200.0f);  // a far valley wall
    // Bringing the mix to full level first gives drive the same meaning for each gun. Without it
    // the amount of clipping would depend on how the layers happened to add up.
    Normalize(s, 1.0f);
    SoftClip(s, g.drive);
    // The fade at the head is 0 samples, which keeps the crack's sharp attack; the other end fades
    // over 20 ms.
    FadeEdges(s, 0, SampleCount(0.02f, rate_));
    Normalize(s, g.peak);
    return Mono(g.name, std::move(s));
}

AudioClipPtr SoundRecipes::Explosion(int variant) const {
    const std::string name = "explosion_" + std::to_string(variant);
    SynthRandom rng = RandomFor(name);
    // The first draw sets the length, between 2.8 and 3.2 s.
    std::vector<float> s(SampleCount(2.8f + 0.4f * rng.Uniform(), rate_));
    Biquad blast, rumble = Biquad::LowPass(rate_, 180.0f), roll = Biquad::LowPass(rate_, 7.0f);
    const float subStart = rng.Range(60.0f, 72.0f);
    double subPhase = 0.0;
    float brown = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        // The blast opens at 6750 Hz and closes towards 250 Hz; after 0.14 s it is near 2640 Hz.
        if (i % 16 == 0) blast.SetLowPass(rate_, 250.0f + 6500.0f * std::exp(-t / 0.14f), 0.9f);
        subPhase += (28.0f + (subStart - 28.0f) * std::exp(-t / 0.3f)) / rate_;
        // A leaky sum of noise favours the low frequencies. The factor 0.996 stops it from
        // drifting away: with noise within 1 either way it cannot pass 0.04 / 0.004 = 10.
        brown = 0.996f * brown + 0.04f * rng.Bipolar();
        // The rumble rolls: its level wanders slowly, like debris settling.
        const float wander = std::clamp(roll.Process(rng.Bipolar()) * 25.0f, -1.0f, 1.0f);
        // The wander is clamped to 1 either way, so the last factor holds the rumble between 0.3
        // and 1 times its level and never silences or inverts it.
        s[i] = 6.0f * blast.Process(rng.Bipolar()) * Percussive(t, 0.0015f, 0.28f) +
               0.9f * std::sin(kTau * static_cast<float>(subPhase - std::floor(subPhase))) *
                   Percussive(t, 0.004f, 0.65f) +
               3.0f * rumble.Process(brown) * Percussive(t, 0.03f, 1.0f) * (0.65f + 0.35f * wander);
    }
    // Debris: ever sparser ticks and clatters.
    for (float t = 0.04f; t < 2.0f;) {
        // The gaps are random waits around a falling rate, which makes the ticks irregular. At
        // 0.04 s the rate is about 68 a second, a mean gap of 15 ms; at 1.5 s it is about 6.5, a
        // mean gap of 154 ms. The 1e-6 floor keeps the logarithm finite when the draw is 0.
        t += -std::log(std::max(rng.Uniform(), 1e-6f)) / (70.0f * std::exp(-t / 0.45f) + 4.0f);
        AddNoise(s, rate_, rng, t, rng.Range(0.0015f, 0.005f), Band::Pass,
                 rng.Range(1500.0f, 6000.0f), 2.0f,
                 0.35f * std::exp(-t / 0.7f) * rng.Range(0.3f, 1.0f));
    }
    AddEcho(s, rate_, rng.Range(0.23f, 0.28f), 0.25f, 900.0f);
    Normalize(s, 1.0f);
    SoftClip(s, 2.2f);
    FadeEdges(s, 0, SampleCount(0.08f, rate_));
    Normalize(s, 0.95f);
    return Mono(name, std::move(s));
}

AudioClipPtr SoundRecipes::Footstep(int variant) const {
    const std::string name = "footstep_" + std::to_string(variant);
    SynthRandom rng = RandomFor(name);
    std::vector<float> s(SampleCount(0.24f, rate_));
    // Heel: a dull thud; then grit crunching under the sole; then the toe.
    AddNoise(s, rate_, rng, 0.0f, 0.013f, Band::Low, 320.0f, 0.7f, 1.0f);
    AddThump(s, rate_, 0.0f, 95.0f, 70.0f, 0.02f, 0.022f, 0.3f);
    // The number of grains is drawn once, as the loop starts, and each grain then draws its own
    // time, length, pitch and level. Variants differ in this way because the variant number is
    // part of the seeding name.
    for (int k = 4 + rng.Index(5); k > 0; --k) {
        AddNoise(s, rate_, rng, rng.Range(0.004f, 0.075f), rng.Range(0.001f, 0.0025f), Band::Pass,
                 rng.Range(2200.0f, 4200.0f), 1.4f, rng.Range(0.1f, 0.3f));
    }
    // The toe lands 45 to 70 ms after the heel. Its grains are timed from it, up to 30 ms later,
    // and are quieter than the heel's.
    const float toe = rng.Range(0.045f, 0.07f);
    AddNoise(s, rate_, rng, toe, 0.01f, Band::Low, 520.0f, 0.7f, 0.5f);
    for (int k = 2 + rng.Index(2); k > 0; --k) {
        AddNoise(s, rate_, rng, toe + rng.Range(0.0f, 0.03f), 0.0015f, Band::Pass,
                 rng.Range(2500.0f, 4500.0f), 1.4f, rng.Range(0.05f, 0.15f));
    }
    FadeEdges(s, 16, SampleCount(0.01f, rate_));
    Normalize(s, 0.5f);
    return Mono(name, std::move(s));
}

AudioClipPtr SoundRecipes::SoftFootstep(int variant) const {
    const std::string name = "footstep_soft_" + std::to_string(variant);
    SynthRandom rng = RandomFor(name);
    std::vector<float> s(SampleCount(0.16f, rate_));
    // A rubber heel: a short, higher thump; a faint scuff; then the ball of the foot.
    AddThump(s, rate_, 0.0f, 170.0f, 120.0f, 0.012f, 0.014f, 0.35f);
    AddNoise(s, rate_, rng, 0.0f, 0.008f, Band::Pass, rng.Range(700.0f, 950.0f), 0.9f, 0.8f);
    AddNoise(s, rate_, rng, rng.Range(0.01f, 0.02f), 0.012f, Band::Pass,
             rng.Range(1600.0f, 2300.0f), 1.0f, 0.18f);
    // The ball of the foot follows 50 to 75 ms after the heel with a weaker copy of the same thump
    // and scuff. The clip is shorter than Footstep's and levelled lower, at 0.4 against 0.5.
    const float ball = rng.Range(0.05f, 0.075f);
    AddThump(s, rate_, ball, 150.0f, 110.0f, 0.01f, 0.01f, 0.15f);
    AddNoise(s, rate_, rng, ball, 0.006f, Band::Pass, rng.Range(800.0f, 1100.0f), 0.9f, 0.35f);
    FadeEdges(s, 16, SampleCount(0.01f, rate_));
    Normalize(s, 0.4f);
    return Mono(name, std::move(s));
}

AudioClipPtr SoundRecipes::KnifeSwing(int variant) const {
    const std::string name = "knife_swing_" + std::to_string(variant);
    SynthRandom rng = RandomFor(name);
    const float sweep = rng.Range(0.24f, 0.3f);
    const float peakAt = rng.Range(0.36f, 0.46f);  // of the sweep: a fast arc cuts early
    const float top = rng.Range(3000.0f, 3800.0f);
    // The extra 50 ms past the sweep lets the blade's ring die away after the air noise has
    // stopped.
    std::vector<float> s(SampleCount(sweep + 0.05f, rate_));
    Biquad whoosh, air = Biquad::HighPass(rate_, 5500.0f);
    const float airLevel = BandCompensation(Band::High, 5500.0f, 0.7f, rate_);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate_;
        const float x = t / sweep;
        float env = 0.0f;
        // A squared sine rises to 1 at peakAt and a squared cosine falls to 0 at the end of the
        // sweep. Both halves equal 1 where they meet, so the level does not jump; past x = 1 it
        // stays 0.
        if (x < peakAt) {
            env = std::pow(std::sin(0.5f * std::numbers::pi_v<float> * x / peakAt), 2.0f);
        } else if (x < 1.0f) {
            env = std::pow(std::cos(0.5f * std::numbers::pi_v<float> * (x - peakAt) / (1 - peakAt)),
                           2.0f);
        }
        // The band's centre follows the loudness, from 450 Hz up to 450 + top at the peak, so the
        // swing sounds fastest where it is loudest.
        const float hz = 450.0f + top * std::pow(env, 1.5f);
        if (i % 16 == 0) whoosh.SetBandPass(rate_, hz, 1.6f);
        // The gain is compensated for the moving centre, which keeps loudness to the envelope
        // alone. The airy layer uses the cube of the envelope and so is heard mainly near the
        // peak: at half level it is down to an eighth.
        s[i] = BandCompensation(Band::Pass, hz, 1.6f, rate_) * whoosh.Process(rng.Bipolar()) * env +
               0.15f * airLevel * air.Process(rng.Bipolar()) * env * env * env;
    }
    // The blade's faint ring as it leaves the sheath.
    for (float partial : {3150.0f, 4730.0f, 6320.0f}) {
        // Each partial is shifted on its own by up to 5 percent, so the ratios between them differ
        // from variant to variant. The shifted time below starts the ring 20 ms in.
        const float hz = partial * rng.Range(0.95f, 1.05f);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / rate_;
            s[i] += 0.05f * std::sin(kTau * hz * t) * Percussive(t - 0.02f, 0.01f, 0.09f);
        }
    }
    FadeEdges(s, 16, SampleCount(0.01f, rate_));
    Normalize(s, 0.55f);
    return Mono(name, std::move(s));
}

AudioClipPtr SoundRecipes::BulletImpact() const {
    SynthRandom rng = RandomFor("bullet_impact");
    std::vector<float> s(SampleCount(0.4f, rate_));
    AddNoise(s, rate_, rng, 0.0f, 0.0012f, Band::High, 2500.0f, 0.7f, 1.0f);
    AddNoise(s, rate_, rng, 0.0f, 0.02f, Band::Low, 650.0f, 0.7f, 0.9f);
    AddThump(s, rate_, 0.0f, 170.0f, 75.0f, 0.015f, 0.03f, 0.45f);
    for (int k = 7 + rng.Index(5); k > 0; --k) {  // chips and grit thrown off the surface
        const float u = rng.Uniform();
        // Squaring the draw crowds the chips towards the hit. They can fall between 8 and 188 ms,
        // but a middle draw of 0.5 gives 53 ms, so about half come before that.
        const float t = 0.008f + 0.18f * u * u;
        AddNoise(s, rate_, rng, t, rng.Range(0.001f, 0.003f), Band::Pass,
                 rng.Range(1800.0f, 5200.0f), 1.8f,
                 0.4f * std::exp(-t / 0.08f) * rng.Range(0.4f, 1.0f));
    }
    AddEcho(s, rate_, 0.06f, 0.18f, 2500.0f);
    Normalize(s, 1.0f);
    SoftClip(s, 1.5f);
    FadeEdges(s, 0, SampleCount(0.02f, rate_));
    Normalize(s, 0.7f);
    return Mono("bullet_impact", std::move(s));
}

// --- voices ---

AudioClipPtr SoundRecipes::Voice(Call call, int variant) const {
    // The prefixes are picked by the numeric value of Call, so they must stand in the enum's
    // order. The variant number completes the clip name, which also seeds the generator.
    static constexpr const char* kNames[] = {"voice_alert_",  "voice_hurt_", "voice_death_",
                                             "voice_follow_", "voice_stay_", "voice_thanks_",
                                             "voice_laugh_"};
    const std::string name = kNames[static_cast<int>(call)] + std::to_string(variant);
    SynthRandom rng = RandomFor(name);
    // The test relies on the enum's order: the calls from Follow on are the civilian's. A new call
    // for a soldier has to be placed before Follow.
    const bool civilian = call >= Call::Follow;
    // A grown man's speaking pitch; the civilian speaks higher, unstrained.
    const float base = civilian ? rng.Range(165.0f, 200.0f) : rng.Range(104.0f, 132.0f);
    // Even variants take the second form of a call. Laugh has a single form and ignores it.
    const bool second = variant % 2 == 0;
    // Each case fills in the length, the drive and the functions of time for pitch, vowel,
    // voicing, breath and jitter; Speak turns them into samples after the switch. The functions
    // capture by value because locals such as Hurt's from and to are gone by then.
    Utterance u;
    switch (call) {
        case Call::Alert:
            if (!second) {  // "Hey!": breath, then a shouted rising-falling vowel
                u.length = 0.5f;
                // With a base of 120 Hz the pitch climbs from 150 to 186 Hz in 0.12 s, then falls
                // to 132 Hz by 0.42 s and stays there.
                u.pitch = [=](float t) {
                    return base * (t < 0.12f ? 1.25f + 0.3f * t / 0.12f
                                             : 1.55f - 0.45f * std::min((t - 0.12f) / 0.3f, 1.0f));
                };
                u.vowel = [](float t) { return Blend(vowels::E, vowels::I, (t - 0.22f) / 0.2f); };
                u.voiced = [](float t) { return Swell(t - 0.04f, 0.025f, 0.34f, 0.1f); };
                // The breath keeps its own copy of the voicing function, so voiced must be set
                // first, and a later change to it would not reach the breath. The other cases work
                // the same way.
                u.breath = [v = u.voiced](float t) {
                    return Swell(t, 0.015f, 0.03f, 0.03f) + 0.15f * v(t);
                };
            } else {  // "Go!": a short stop, then a rounded vowel
                u.length = 0.45f;
                u.pitch = [=](float t) {
                    return base * (t < 0.1f ? 1.3f + 0.2f * t / 0.1f
                                            : 1.5f - 0.45f * std::min((t - 0.1f) / 0.28f, 1.0f));
                };
                u.vowel = [](float t) { return Blend(vowels::O, vowels::U, (t - 0.15f) / 0.25f); };
                u.voiced = [](float t) { return Swell(t - 0.035f, 0.02f, 0.3f, 0.1f); };
                u.breath = [v = u.voiced](float t) {
                    // The burst comes 25 ms in, 10 ms ahead of the voice, and is heard as the
                    // release of the consonant.
                    return 1.5f * Percussive(t - 0.025f, 0.002f, 0.006f) + 0.12f * v(t);
                };
            }
            u.jitter = [](float) { return 0.02f; };
            u.drive = 1.8f;
            break;
        case Call::Hurt: {  // "Ugh" / "Agh": a grunt forced out, rough and falling
            const float from = second ? 1.6f : 1.35f;
            const float to = second ? 1.1f : 0.95f;
            const Vowel open = second ? vowels::A : vowels::Uh;
            const Vowel shut = second ? vowels::Uh : vowels::U;
            u.length = second ? 0.34f : 0.38f;
            // The pitch decays from one multiple of the base to the other. In the second form that
            // is 1.6 towards 1.1, passing about 1.28 after 0.12 s.
            u.pitch = [=](float t) { return base * (to + (from - to) * std::exp(-t / 0.12f)); };
            u.vowel = [=](float t) { return Blend(open, shut, (t - 0.12f) / 0.18f); };
            const float fade = second ? 0.11f : 0.14f;
            u.voiced = [=](float t) { return Percussive(t - 0.01f, 0.008f, fade); };
            u.breath = [v = u.voiced](float t) {
                return 0.4f * v(t) + 0.8f * Percussive(t, 0.001f, 0.008f);
            };
            u.jitter = [=](float) { return second ? 0.06f : 0.05f; };
            u.drive = second ? 1.5f : 1.4f;
            break;
        }
        case Call::Death:
            if (!second) {  // a long falling cry, the mouth closing, breath taking over
                u.length = 1.15f;
                // The pitch sinks from 1.45 to 0.7 times the base. The 5.2 Hz tremble on top
                // starts at nothing and grows to 3.5 percent, so the voice loses its hold towards
                // the end.
                u.pitch = [=](float t) {
                    return base * (1.45f - 0.75f * Smoothstep(0.0f, 1.05f, t)) *
                           (1.0f + 0.035f * (t / 1.1f) * std::sin(kTau * 5.2f * t));
                };
                u.vowel = [](float t) {
                    // Each piece starts on the vowel where the last one ended: at 0.8 s the first
                    // blend has reached O and the second begins from it, so the mouth closes
                    // without a jump.
                    return t < 0.45f  ? vowels::A
                           : t < 0.8f ? Blend(vowels::A, vowels::O, (t - 0.45f) / 0.35f)
                                      : Blend(vowels::O, vowels::U, (t - 0.8f) / 0.3f);
                };
                u.voiced = [](float t) { return Swell(t - 0.01f, 0.03f, 0.55f, 0.55f); };
                u.breath = [v = u.voiced](float t) { return (0.1f + 0.5f * t / 1.1f) * v(t); };
                u.jitter = [](float t) { return 0.01f + 0.06f * t / 1.1f; };
            } else {  // a sharp "uh!" cut off, then a falling "aah"
                u.length = 1.0f;
                u.pitch = [=](float t) {
                    return base * (t < 0.1f ? 1.65f : 1.4f - 0.7f * Smoothstep(0.1f, 0.95f, t));
                };
                u.vowel = [](float t) {
                    return t < 0.1f ? vowels::Uh : Blend(vowels::A, vowels::O, (t - 0.3f) / 0.6f);
                };
                u.voiced = [](float t) {
                    // A narrow dip around 0.12 s takes the voice down to 0.4 of its level, which
                    // parts the cut-off "uh" from the cry. It also softens the pitch step from
                    // 1.65 to 1.4 at 0.1 s.
                    const float dip = 1.0f - 0.6f * std::exp(-std::pow((t - 0.12f) / 0.025f, 2.0f));
                    return Swell(t, 0.008f, 0.5f, 0.48f) * dip;
                };
                u.breath = [v = u.voiced](float t) { return (0.15f + 0.4f * t) * v(t); };
                u.jitter = [](float t) { return 0.02f + 0.05f * t; };
            }
            u.drive = 1.3f;
            break;
        case Call::Follow:
            if (!second) {  // "O-kay!": two syllables, the second higher
                u.length = 0.55f;
                u.pitch = [=](float t) {
                    return base * (t < 0.2f ? 1.0f + 0.1f * t / 0.2f
                                            : 1.25f - 0.2f * Smoothstep(0.25f, 0.5f, t));
                };
                u.vowel = [](float t) {
                    return t < 0.2f ? vowels::O : Blend(vowels::E, vowels::I, (t - 0.32f) / 0.15f);
                };
                u.voiced = [](float t) {
                    // The voice drops to 0.15 of its level at 0.21 s, between the syllables, and
                    // the breath's burst at 0.2 s fills that gap as the "k".
                    const float gap = 1.0f - 0.85f * std::exp(-std::pow((t - 0.21f) / 0.02f, 2.0f));
                    return Swell(t - 0.01f, 0.03f, 0.42f, 0.1f) * gap;
                };
                u.breath = [v = u.voiced](float t) {
                    return 0.12f * v(t) + 1.2f * Percussive(t - 0.2f, 0.002f, 0.008f);
                };
            } else {  // "Let's go": a quick rise, then a long rounded vowel falling
                u.length = 0.6f;
                u.pitch = [=](float t) {
                    return base * (t < 0.18f ? 1.15f : 1.3f - 0.35f * Smoothstep(0.22f, 0.58f, t));
                };
                u.vowel = [](float t) {
                    return t < 0.18f ? vowels::E : Blend(vowels::O, vowels::U, (t - 0.3f) / 0.25f);
                };
                u.voiced = [](float t) {
                    const float gap = 1.0f - 0.9f * std::exp(-std::pow((t - 0.19f) / 0.025f, 2.0f));
                    return Swell(t - 0.01f, 0.02f, 0.48f, 0.1f) * gap;
                };
                u.breath = [v = u.voiced](float t) {
                    // This burst decays over 30 ms, not the 8 ms of the "k" above, so it is heard
                    // as a hiss, the "s" before the second word.
                    return 0.1f * v(t) + 0.9f * Percussive(t - 0.17f, 0.004f, 0.03f);
                };
            }
            u.jitter = [](float) { return 0.012f; };
            u.drive = 1.2f;
            break;
        case Call::Stay: {  // "Mm-hm" or "All right": low, closed, falling
            const float length = second ? 0.6f : 0.5f;
            u.length = length;
            u.pitch = [=](float t) {
                // The second form glides from 1.05 down to 0.8 times the base. The first has two
                // steps: 0.95 until 0.22 s, then 1.1 falling to 0.9 at its end.
                return base * (second ? 1.05f - 0.25f * Smoothstep(0.0f, 0.55f, t)
                                      : (t < 0.22f ? 0.95f : 1.1f - 0.2f * (t - 0.22f) / 0.28f));
            };
            const Vowel open = second ? vowels::A : vowels::Uh;
            u.vowel = [=](float t) { return Blend(open, vowels::U, (t - 0.25f) / 0.25f); };
            u.voiced = [=](float t) {
                const float gap =
                    1.0f - 0.7f * std::exp(-std::pow((t - (second ? 0.24f : 0.22f)) / 0.03f, 2.0f));
                return Swell(t - 0.01f, 0.04f, length - 0.15f, 0.12f) * gap;
            };
            u.breath = [v = u.voiced](float t) { return 0.08f * v(t); };
            u.jitter = [](float) { return 0.01f; };
            u.drive = 1.1f;
            break;
        }
        case Call::Thanks: {  // "Thank you!": a breathy start, a bright vowel, a rounded close
            const float length = second ? 0.7f : 0.6f;
            u.length = length;
            u.pitch = [=](float t) {
                const float top = second ? 1.45f : 1.3f;
                // The pitch holds at the top for 0.25 s, then drops by 0.45 of the base over the
                // rest of the call: from 1.3 to 0.85 in the first form.
                return base * (t < 0.25f ? top : top - 0.45f * Smoothstep(0.25f, length, t));
            };
            u.vowel = [](float t) {
                return t < 0.24f ? Blend(vowels::E, vowels::A, t / 0.2f)
                                 : Blend(vowels::I, vowels::U, (t - 0.3f) / 0.2f);
            };
            u.voiced = [=](float t) {
                // The voice sinks to a tenth at 0.26 s, close to the jump from one vowel pair to
                // the other at 0.24 s, which makes that jump less audible.
                const float gap = 1.0f - 0.9f * std::exp(-std::pow((t - 0.26f) / 0.025f, 2.0f));
                return Swell(t - 0.05f, 0.03f, length - 0.2f, 0.12f) * gap;
            };
            u.breath = [v = u.voiced](float t) {
                return 0.9f * Swell(t, 0.01f, 0.04f, 0.02f) + 0.15f * v(t);
            };
            u.jitter = [](float) { return 0.015f; };
            u.drive = 1.3f;
            break;
        }
        case Call::Laugh:  // a nervous "ha-ha-ha", each burst a little lower
            u.length = 0.9f;
            u.pitch = [=](float t) { return base * (1.35f - 0.3f * t); };
            u.vowel = [](float) { return vowels::A; };
            u.voiced = [](float t) {
                float level = 0.0f;
                // Four bursts start 0.2 s apart, at 0.05, 0.25, 0.45 and 0.65 s. The factor after
                // the loop makes each weaker than the one before, as the pitch falls with them.
                for (int k = 0; k < 4; ++k)
                    level += Swell(t - 0.05f - 0.2f * k, 0.015f, 0.07f, 0.05f);
                return level * (1.0f - 0.4f * t);
            };
            u.breath = [v = u.voiced](float t) { return 0.6f * v(t); };
            u.jitter = [](float) { return 0.03f; };
            u.drive = 1.4f;
            break;
    }
    // Speak goes on with the generator that already gave the base pitch, so an extra draw above
    // would also change the noise and jitter here.
    std::vector<float> s = Speak(u, rate_, rng);
    FadeEdges(s, 16, SampleCount(0.02f, rate_));
    Normalize(s, 0.7f);
    return Mono(name, std::move(s));
}

}  // namespace content
