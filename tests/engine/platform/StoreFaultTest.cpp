// The store on a disk that fails: writes refused (full, failing), and the power cut at
// every moment of a run of commits. What is on the disk must always be the state at the
// end of some frame, and no frame whose commit returned may be lost.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "engine/platform/StoreFile.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/platform/TestVfs.h"
#include "tests/support/StoreUser.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using platform_tests::TempFolder;
using platform_tests::TestVfs;
using testing_support::AddStoreUser;
using testing_support::TestWorld;

namespace {

// The armory's purchase as the store sees it: the cash that is left and the gun's lock.
void Buy(SettingsStore& s, int gun, int price, int padding) {
    s.SetInt("TotalCash", s.GetInt("TotalCash") - price);
    s.SetInt("PlayerLock" + std::to_string(gun), 1);
    for (int i = 0; i < padding; ++i) s.SetInt("Seen" + std::to_string(i), gun);
}

}  // namespace

// A purchase made while the disk refuses writes is kept, in order, and lands before the
// purchase after it: the file never holds the later one without the earlier.
TEST(StoreFaults, WritesThatFailToCommitAreKeptAndLandBeforeLaterFrames) {
    struct Case {
        const char* name;
        int failure;
        int padding;  // more writes in the frame: one statement, or a transaction of many
    };
    const Case cases[] = {
        {"disk full", SQLITE_FULL, 0},
        {"disk full, a large frame", SQLITE_FULL, 70},
        {"I/O error", SQLITE_IOERR_WRITE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        {
            TestVfs vfs;
            TestWorld t;
            auto& store = t->AddSystem<SettingsStore>(path);
            store.SetInt("TotalCash", 4900);
            store.SetInt("PlayerLock0", 1);
            t.Step();
            ASSERT_TRUE(store.Flush());

            vfs.FailWrites(c.failure);
            int frame = 0;
            AddStoreUser(t, [&](SettingsStore& s) {
                ++frame;
                if (frame == 1) Buy(s, 1, 2000, c.padding);  // gun 2, on a full disk
                if (frame == 3) Buy(s, 2, 2000, c.padding);  // gun 3, once it has room
            });
            t.Step();
            EXPECT_FALSE(store.Flush());
            EXPECT_EQ(store.State(), SettingsStore::SaveState::Unsaved);
            t.Step();
            vfs.FailWrites(SQLITE_OK);
            t.Step();
            EXPECT_TRUE(store.Flush());
            EXPECT_EQ(store.State(), SettingsStore::SaveState::Saved);
            EXPECT_EQ(t.Captured().Count("could not commit", spdlog::level::err), 1);
            EXPECT_EQ(store.GetInt("TotalCash"), 900);
        }
        SettingsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("TotalCash"), 900);
        EXPECT_EQ(reopened.GetInt("PlayerLock0"), 1);
        EXPECT_EQ(reopened.GetInt("PlayerLock1"), 1) << "the purchase on the full disk";
        EXPECT_EQ(reopened.GetInt("PlayerLock2"), 1);
        if (c.padding) {
            EXPECT_EQ(reopened.GetInt("Seen0"), 2);
        }
    }
}

namespace {

// The state of frame f as one commit: its number, the cash it left and its gun.
std::vector<StoreEntry> FrameWrites(int f) {
    return {{"Frame", f}, {"TotalCash", 100 * f}, {"PlayerLock" + std::to_string(f), 1}};
}

// The frame the reopened file holds, or -1 (with a failure) if it is no frame's end.
int FrameOnDisk(const std::string& path) {
    TestWorld t;
    auto& store = t->AddSystem<SettingsStore>(path);
    EXPECT_EQ(t.Captured().Count("", spdlog::level::err), 0) << "the file reopens sound";
    const int frame = store.GetInt("Frame");
    bool whole = store.GetInt("TotalCash") == 100 * frame;
    for (int g = 1; g <= frame + 1; ++g)
        whole = whole && store.GetInt("PlayerLock" + std::to_string(g)) == (g <= frame ? 1 : 0);
    EXPECT_TRUE(whole) << "frame " << frame << " is on the disk only in part";
    return whole ? frame : -1;
}

// Plays `run` on a fresh file again and again, the power cut at operation 1, 1 + step, ...
// until a run ends before its cut: every moment has then been tried. `run` returns the last
// frame it was told is safe on the disk; each cut file must reopen at the end of that frame
// or a later one. Returns the number of runs that were cut.
int CutPowerAtEveryMoment(int step, const std::function<int(const std::string& path)>& run) {
    int cuts = 0;
    for (int at = 1;; at += step) {
        SCOPED_TRACE("power cut at operation " + std::to_string(at));
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        int safe = 0;
        bool cut = false;
        {
            TestVfs vfs;
            vfs.CutPowerAfter(at);
            safe = run(path);
            cut = vfs.PowerIsCut();
        }
        if (!cut) break;
        ++cuts;
        EXPECT_GE(FrameOnDisk(path), safe) << "a frame the store said was safe was lost";
        if (::testing::Test::HasFailure()) break;
    }
    return cuts;
}

}  // namespace

// The power goes at every write and sync in turn, from creating the file to the last of
// five commits: the file reopens to the end of a frame, never before the last commit that
// returned true.
TEST(StoreFaults, APowerCutAtAnyMomentKeepsEveryCommittedFrame) {
    constexpr int kFrames = 5;
    const int cuts = CutPowerAtEveryMoment(1, [](const std::string& path) {
        int committed = 0;
        StoreFile file(path);
        for (int f = 1; f <= kFrames; ++f) {
            if (!file.Commit(FrameWrites(f))) break;
            committed = f;
        }
        return committed;
    });
    EXPECT_GT(cuts, 10);
}

// The same through the store with its writer thread: frames end while the writer
// commits, and a flush that returned true is never undone by a cut.
TEST(StoreFaults, APowerCutDuringPlayLeavesTheEndOfAFrameAndEveryFlushedOne) {
    const int cuts = CutPowerAtEveryMoment(2, [](const std::string& path) {
        int flushed = 0;
        TestWorld t;
        t->AddSystem<SettingsStore>(path);
        int frame = 0;
        AddStoreUser(t, [&](SettingsStore& s) {
            ++frame;
            for (const StoreEntry& e : FrameWrites(frame)) s.SetInt(e.key, std::get<int>(e.value));
        });
        for (int i = 1; i <= 12; ++i) {
            t.Step();
            if (i % 4 == 0 && t->System<SettingsStore>()->Flush()) flushed = frame;
        }
        t->Shutdown();
        return flushed;
    });
    EXPECT_GT(cuts, 5);
}
