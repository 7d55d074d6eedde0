/*
 * Makes the sound clips from their recipes and checks the samples themselves: level, offset, loop
 * seam and dependence on the seed. The full set made with seed 7 is built once by Standard and
 * serves as the reference for clips made directly or through ClipLibrary and its worker. Cache
 * keys, unknown names and malformed sample buffers are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <memory>

#include "content/audio/SoundRecipes.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/LogCapture.h"

using content::SoundRecipes;
using namespace engine;

namespace {

// Made once: the whole set takes a noticeable moment under the sanitizers.
const std::map<std::string, AudioClipPtr>& Standard() {
    // Filled on the first call and kept until the process ends. A test that compares its own clips
    // with these must make them with seed 7 as well, or the samples differ.
    static const std::map<std::string, AudioClipPtr> clips = [] {
        std::map<std::string, AudioClipPtr> made;
        const SoundRecipes recipes(7);
        for (const std::string& name : SoundRecipes::StandardNames())
            made[name] = recipes.Make(name);
        return made;
    }();
    return clips;
}

}  // namespace

TEST(SoundRecipes, MakeEveryStandardClipAudibleAndClean) {
    for (const std::string& name : SoundRecipes::StandardNames()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = Standard().at(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.04f);
        float peak = 0.0f;
        double sum = 0.0;
        bool finite = true;
        for (float s : clip->Samples()) {
            // For a NaN sample std::max keeps the old peak, because the comparison is false, so
            // the peak limits alone would let it through; this flag catches it.
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::abs(s));
            sum += s;
        }
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::abs(sum / clip->Samples().size()), 0.01);  // no DC offset
    }
    AudioClipPtr music = Standard().at("music_menu");
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_GE(music->Length(), 8.0f);
}

TEST(SoundRecipes, MenuMusicLoopsWithoutASeam) {
    // The step from the last frame back to the first is no bigger than steps within.
    const auto& s = Standard().at("music_menu")->Samples();
    for (std::size_t ch = 0; ch < 2; ++ch) {
        float largest = 0.0f;
        // Stereo samples alternate, so neighbours in one channel are 2 apart: with 8 samples,
        // channel 1 uses indices 1, 3, 5 and 7, and the seam is the step from 7 back to 1.
        for (std::size_t i = ch + 2; i < s.size(); i += 2) {
            largest = std::max(largest, std::abs(s[i] - s[i - 2]));
        }
        EXPECT_LE(std::abs(s[ch] - s[s.size() - 2 + ch]), largest);
    }
}

TEST(SoundRecipes, SeedDecidesTheSamplesAndTheCacheKey) {
    const auto a = SoundRecipes(7).Make("gunshot_rifle");
    const auto b = SoundRecipes(8).Make("gunshot_rifle");
    EXPECT_EQ(a->Samples(), Standard().at("gunshot_rifle")->Samples());
    EXPECT_NE(a->Samples(), b->Samples());
    EXPECT_NE(SoundRecipes(7).Make("footstep_1")->Samples(),
              SoundRecipes(7).Make("footstep_2")->Samples());
    EXPECT_EQ(SoundRecipes(7).Key("gunshot_rifle"), SoundRecipes(7).Key("gunshot_rifle"));
    EXPECT_NE(SoundRecipes(7).Key("gunshot_rifle"), SoundRecipes(8).Key("gunshot_rifle"));
    EXPECT_NE(SoundRecipes(7).Key("gunshot_rifle"), SoundRecipes(7, 22050).Key("gunshot_rifle"));
    EXPECT_NE(SoundRecipes(7).Key("gunshot_rifle"), SoundRecipes(7).Key("gunshot_pistol"));
}

TEST(SoundRecipes, UnknownNamesAreWarnedAndEmpty) {
    LogCapture log;
    EXPECT_FALSE(SoundRecipes().Make("gunshot_laser"));
    EXPECT_FALSE(SoundRecipes().Make("footstep_9"));
    EXPECT_FALSE(SoundRecipes().Has("footstep_9"));
    EXPECT_FALSE(SoundRecipes().Has("footstep_01"));
    ClipLibrary library;
    library.SetRecipes(std::make_shared<SoundRecipes>());
    EXPECT_FALSE(library.Find("gunshot_laser"));
    // One warning comes from the direct Make and one from the library's Find, so a lookup through
    // the library has to warn as well.
    EXPECT_EQ(log.Count("gunshot_laser"), 2);
    // Nine samples divide evenly among 3 channels, so it is the channel count that is refused
    // here; in the next case three samples cannot fill whole stereo frames.
    EXPECT_FALSE(AudioClip::Create("bad", 3, 44100, std::vector<float>(9)));
    EXPECT_FALSE(AudioClip::Create("odd", 2, 44100, std::vector<float>(3)));
}

TEST(SoundRecipes, AClipMadeOnTheLibrarysWorkerIsTheSameToTheBitAsOneMadeAtOnce) {
    ClipLibrary library;
    library.SetRecipes(std::make_shared<SoundRecipes>(7));
    library.MakeAheadInBackground();
    // Asked for while the worker works through the rest: some are made here, some there.
    const AudioClipPtr asked = library.Find("voice_death_2");
    EXPECT_EQ(asked->Samples(), Standard().at("voice_death_2")->Samples());
    // IsReady can be demanded only after this wait, since until then a clip may still be
    // unfinished on the worker.
    library.WaitForWorker();
    for (const std::string& name : SoundRecipes::StandardNames()) {
        SCOPED_TRACE(name);
        const AudioClipPtr clip = library.Find(name);
        ASSERT_TRUE(clip->IsReady()) << "the worker made every make-ahead clip";
        EXPECT_EQ(clip->Channels(), Standard().at(name)->Channels());
        EXPECT_EQ(clip->Samples(), Standard().at(name)->Samples());
    }
}
