/*
 * Checks that clips are made on first read, by a background worker or not at all when the disk
 * cache has them. A fake recipe set counts its Make calls, which is how a test tells making from
 * loading. A library gets its recipes first, then a cache or a worker if the test needs one, and
 * is then asked for clips. What Find returns can still be unmade until a reader or the worker
 * needs its samples. The cache test builds a new library for each pretended run and shares one
 * cache between them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipRecipes.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

using namespace engine;
using platform_tests::TempFolder;

namespace {

// Clips named "tone_..." whose samples follow from the name; counts what it makes. "tone_slow"
// holds its maker until `release` is set.
class ToneRecipes : public ClipRecipes {
public:
    bool Has(std::string_view name) const override { return name.starts_with("tone_"); }
    AudioClipPtr Make(std::string_view name) const override {
        ++made;
        if (name == "tone_slow") {
            // Tells the test that a maker is now inside this call, so that a read that follows
            // meets a clip still being made.
            entered = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<float> samples(300);
        // The length of the name sets the pattern. For "tone_a", six characters, sample 3 is 18 %
        // 17 = 1, giving 1/17 - 0.5, about -0.44. Names of equal length get equal samples.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>((i * name.size()) % 17) / 17.0f - 0.5f;
        return AudioClip::Create(std::string(name), 1, 8000, std::move(samples));
    }
    // The version comes first, as in "v1 tone_a", so a new version changes the key of each clip.
    // The cache test spells these keys out to find the entries on disk.
    std::string Key(std::string_view name) const override {
        return version + " " + std::string(name);
    }
    std::vector<std::string> MakeAhead() const override { return ahead; }

    std::string version = "v1";
    std::vector<std::string> ahead;
    // Make is const and can run on the worker's thread while the test reads the counters, so they
    // are both mutable and atomic.
    mutable std::atomic<int> made{0};
    mutable std::atomic<bool> entered{false};
    std::atomic<bool> release{true};
};

}  // namespace

TEST(ClipLibrary, AClipAskedForIsHandedOutAtOnceAndMadeOnceWhenFirstRead) {
    LogCapture log;
    auto recipes = std::make_shared<ToneRecipes>();
    ClipLibrary library;
    library.SetRecipes(recipes);
    AudioClipPtr clip = library.Find("tone_a");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "tone_a");
    // Has to be asked before Frames, because reading the length is what makes the clip.
    EXPECT_FALSE(clip->IsReady());
    EXPECT_EQ(recipes->made, 0) << "nothing is made before it is read";
    EXPECT_EQ(clip->Frames(), 300u);
    EXPECT_TRUE(clip->IsReady());
    // The same clip comes back, not a second one to be made, so the count below stays at 1.
    EXPECT_EQ(library.Find("tone_a"), clip);
    EXPECT_EQ(clip->Samples().size(), 300u);
    EXPECT_EQ(recipes->made, 1);

    EXPECT_FALSE(library.Find("noise"));
    EXPECT_EQ(log.Count("no clip named 'noise'"), 1);
    // A recipe that gives nothing leaves a silent clip, said once.
    AudioClipPtr empty = AudioClip::Deferred("gone", [] { return AudioClipPtr(); });
    // The first read runs the maker and gets null; Length then reads again and must not add a
    // second warning.
    EXPECT_EQ(empty->Frames(), 0u);
    EXPECT_EQ(empty->Length(), 0.0f);
    EXPECT_EQ(log.Count("'gone'"), 1);
}

TEST(ClipLibrary, TheWorkerMakesAheadAndAReaderWaitsForTheClipItIsMaking) {
    auto recipes = std::make_shared<ToneRecipes>();
    recipes->ahead = {"tone_slow", "tone_b"};
    // Set before the worker starts, or "tone_slow" could be finished before the test reads it.
    recipes->release = false;
    ClipLibrary library;
    library.SetRecipes(recipes);
    library.MakeAheadInBackground();
    AudioClipPtr slow = library.Find("tone_slow");
    AudioClipPtr asked = library.Find("tone_c");  // asked for: the worker makes it too
    while (!recipes->entered) std::this_thread::yield();
    // The main thread is about to block in Frames, so another thread has to let the maker go. The
    // pause gives that read time to start waiting first.
    std::jthread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        recipes->release = true;
    });
    EXPECT_EQ(slow->Frames(), 300u) << "read while the worker makes it: waits for it";
    library.WaitForWorker();
    EXPECT_TRUE(library.Find("tone_b")->IsReady());
    EXPECT_TRUE(asked->IsReady());
    // These are tone_slow, tone_b and tone_c; a fourth would mean that the reader made tone_slow
    // again instead of waiting.
    EXPECT_EQ(recipes->made, 3) << "each clip made once";
}

TEST(ClipLibrary, TheCacheKeepsMadeClipsByKeyAndAnEntryThatDoesNotReadBackIsMadeAgain) {
    TempFolder folder;
    auto cache = std::make_shared<ClipCache>(folder.File("clips"));
    // A new library has no clips in memory, so whatever it does not make must have come from the
    // cache.
    const auto library = [&](const std::shared_ptr<ToneRecipes>& recipes) {
        auto l = std::make_unique<ClipLibrary>();
        l->SetRecipes(recipes);
        l->SetCache(cache);
        return l;
    };
    auto first = std::make_shared<ToneRecipes>();
    // Kept in a vector of its own, as the temporary library is gone at the end of this statement.
    const std::vector<float> made = library(first)->Find("tone_a")->Samples();
    EXPECT_EQ(first->made, 1);
    const std::string entry = cache->PathOf("tone_a", "v1 tone_a");
    ASSERT_TRUE(std::filesystem::exists(entry));

    // The next run reads it, the same to the bit.
    auto second = std::make_shared<ToneRecipes>();
    EXPECT_EQ(library(second)->Find("tone_a")->Samples(), made);
    EXPECT_EQ(second->made, 0);

    // Cut short, or a sample changed on disk: warned about, made again and stored whole.
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut);
        std::string bytes;
        {
            std::ifstream in(entry, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (cut) {
            bytes.resize(bytes.size() - 7);
        } else {
            // Flips one bit and keeps the length, so a check of the size alone would not notice.
            bytes[bytes.size() - 5] ^= 0x40;
        }
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a library reads them.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        LogCapture log;
        auto again = std::make_shared<ToneRecipes>();
        EXPECT_EQ(library(again)->Find("tone_a")->Samples(), made);
        EXPECT_EQ(again->made, 1);
        EXPECT_EQ(log.Count("is damaged"), 1);
        auto after = std::make_shared<ToneRecipes>();
        EXPECT_EQ(library(after)->Find("tone_a")->Samples(), made);
        EXPECT_EQ(after->made, 0) << "the entry was stored again";
    }

    // A changed recipe has another key: made afresh, and its entry replaces the old one.
    auto changed = std::make_shared<ToneRecipes>();
    changed->version = "v2";
    library(changed)->Find("tone_a")->Samples();
    EXPECT_EQ(changed->made, 1);
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_TRUE(std::filesystem::exists(cache->PathOf("tone_a", "v2 tone_a")));
    // "tone_ab" begins with "tone_a", so clearing old entries by a bare prefix would delete the
    // wrong one.
    library(std::make_shared<ToneRecipes>())->Find("tone_ab")->Samples();
    EXPECT_TRUE(std::filesystem::exists(cache->PathOf("tone_a", "v2 tone_a")))
        << "another clip whose name starts the same keeps its entry";
}

TEST(ClipCache, AFolderThatCannotBeWrittenIsWarnedAboutOnceAndClipsAreStillMade) {
    TempFolder folder;
    // A plain file holds the path, so no folder can be created there, whatever rights the user
    // has.
    std::ofstream(folder.File("taken")) << "a file where the folder would be";
    LogCapture log;
    auto recipes = std::make_shared<ToneRecipes>();
    ClipLibrary library;
    library.SetRecipes(recipes);
    library.SetCache(std::make_shared<ClipCache>(folder.File("taken")));
    EXPECT_EQ(library.Find("tone_a")->Frames(), 300u);
    EXPECT_EQ(library.Find("tone_b")->Frames(), 300u);
    // Both clips were made and neither could be stored, yet the second failure adds no warning.
    EXPECT_EQ(log.Count("cannot write"), 1);
}
