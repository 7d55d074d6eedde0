/*
 * Judges synthesized clips by their numbers: peak, mean, length, the step across the loop point,
 * and how samples depend on seed and name. The tests share one library built with seed 7, and
 * fresh synths are compared with it or with each other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/LogCapture.h"

using namespace engine;

namespace {

// Made once: the whole set takes a noticeable moment under the sanitizers.
const ClipLibrary& Standard() {
    // Built on the first call and then kept for the whole run; being const, it cannot be changed
    // by one test under another.
    static const ClipLibrary library = [] {
        ClipLibrary l;
        SoundSynth(7).AddStandardClips(l);
        return l;
    }();
    return library;
}

}  // namespace

TEST(SoundSynth, MakesEveryStandardClipAudibleAndClean) {
    const ClipLibrary& library = Standard();
    ASSERT_EQ(library.Size(), SoundSynth::StandardNames().size());
    for (const std::string& name : SoundSynth::StandardNames()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = library.Find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.04f);
        float peak = 0.0f;
        double sum = 0.0;
        bool finite = true;
        for (float s : clip->Samples()) {
            // Tracked apart from the peak, because std::max(peak, NaN) returns peak and a NaN
            // would go unnoticed there.
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::abs(s));
            sum += s;
        }
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::abs(sum / clip->Samples().size()), 0.01);  // no DC offset
    }
    AudioClipPtr music = library.Find("music_menu");
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_GE(music->Length(), 8.0f);
}

TEST(SoundSynth, MenuMusicLoopsWithoutASeam) {
    // The step from the last frame back to the first is no bigger than steps within.
    const auto& s = Standard().Find("music_menu")->Samples();
    for (std::size_t ch = 0; ch < 2; ++ch) {
        float largest = 0.0f;
        for (std::size_t i = ch + 2; i < s.size(); i += 2) {
            largest = std::max(largest, std::abs(s[i] - s[i - 2]));
        }
        // Channels are interleaved, so neighbours in one channel are two apart. With 8 samples,
        // channel 1 compares index 1 with index 7.
        EXPECT_LE(std::abs(s[ch] - s[s.size() - 2 + ch]), largest);
    }
}

TEST(SoundSynth, SeedDecidesTheSamples) {
    const auto a = SoundSynth(7).Make("gunshot_rifle");
    const auto b = SoundSynth(8).Make("gunshot_rifle");
    // The shared library also used seed 7, so the samples must match exactly.
    EXPECT_EQ(a->Samples(), Standard().Find("gunshot_rifle")->Samples());
    EXPECT_NE(a->Samples(), b->Samples());
    EXPECT_NE(SoundSynth(7).Make("footstep_1")->Samples(),
              SoundSynth(7).Make("footstep_2")->Samples());
}

TEST(SoundSynth, UnknownNamesAreWarnedAndEmpty) {
    LogCapture log;
    EXPECT_FALSE(SoundSynth().Make("gunshot_laser"));
    EXPECT_FALSE(SoundSynth().Make("footstep_9"));
    EXPECT_FALSE(Standard().Find("gunshot_laser"));
    // One warning from Make and one from Find.
    EXPECT_EQ(log.Count("gunshot_laser"), 2);
    // Nine samples would fill three whole frames, so it is the channel count that is refused;
    // below, three samples leave a stereo frame half filled.
    EXPECT_FALSE(AudioClip::Create("bad", 3, 44100, std::vector<float>(9)));
    EXPECT_FALSE(AudioClip::Create("odd", 2, 44100, std::vector<float>(3)));
}
