// A store file that this run can read but not write (at first): another program's lock,
// a read-only file or folder, a second copy of the game. The player's progress is loaded
// and played, and what the run earns is saved once the file can be written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "engine/platform/StoreFile.h"
#include "tests/engine/platform/ChildProcess.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/platform/TestVfs.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using platform_tests::ChildProcess;
using platform_tests::TempFolder;
using platform_tests::TestVfs;
using testing_support::TestWorld;

namespace {

// Locks of other programs are waited for this long here, not the game's few seconds.
SettingsStore::Options Patient(int milliseconds = 100) {
    SettingsStore::Options options;
    options.file.busyTimeoutMs = milliseconds;
    options.retryEvery = std::chrono::milliseconds(20);
    return options;
}

// Steps frames while the writer thread retries on its own clock, until all is saved.
void StepUntilSaved(TestWorld& t, const SettingsStore& store) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (store.State() != SettingsStore::SaveState::Saved &&
           std::chrono::steady_clock::now() < giveUp) {
        t.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(store.State(), SettingsStore::SaveState::Saved) << "saved by the store's retries";
}

// What this run earns: a purchase.
void Earn(SettingsStore& store) {
    store.SetInt("TotalCash", store.GetInt("TotalCash") - 2000);
    store.SetInt("PlayerLock4", 1);
}

void ExpectEarned(const std::string& path) {
    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("TotalCash"), 2900);
    EXPECT_EQ(store.GetInt("UnlockedLevels"), 3);
    EXPECT_EQ(store.GetInt("PlayerLock4"), 1);
}

// Another program's connection to the file, holding a transaction open.
class Holder {
public:
    Holder(const std::string& path, const char* begin) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~Holder() { Release(); }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// A player's progress, stored and closed, in a folder of the test's own.
class StoreAccess : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore store(path);
        store.SetInt("TotalCash", 4900);
        store.SetInt("UnlockedLevels", 3);
        ASSERT_TRUE(store.Flush());
    }

    // The last run was killed right after it committed 7000 cash: the commit is still in the
    // journal beside the file.
    void KilledAfterACommit() {
        ChildProcess child([&] {
            StoreFile file(path);
            file.Commit(std::vector<StoreEntry>{{"TotalCash", 7000}});
            raise(SIGKILL);
        });
        ASSERT_TRUE(child.WaitKilled());
    }

    TempFolder folder;
    const std::string path = folder.File("progress.db");
};

}  // namespace

TEST_F(StoreAccess, AReadLockOfAnotherProgramAtStartUpNeitherHidesNorBlocksTheProgress) {
    {
        Holder reader(path, "BEGIN; SELECT count(*) FROM settings;");
        TestWorld t;
        auto& store = t->AddSystem<SettingsStore>(path);
        EXPECT_EQ(store.GetInt("TotalCash"), 4900);
        Earn(store);
        t.Step();
        EXPECT_TRUE(store.Flush());
    }
    ExpectEarned(path);
}

TEST_F(StoreAccess, AReadOnlyFileIsPlayedAndWhatTheRunEarnsIsSavedOnceItCanBeWritten) {
    {
        TestVfs vfs;
        vfs.ReadOnlyFolder(folder.Path().string());
        TestWorld t;
        auto& store = t->AddSystem<SettingsStore>(path, Patient());
        EXPECT_EQ(store.GetInt("TotalCash"), 4900) << "the player's progress, not a new game";
        EXPECT_EQ(store.GetInt("UnlockedLevels"), 3);
        EXPECT_EQ(store.State(), SettingsStore::SaveState::Unsaved);
        Earn(store);
        t.Step();
        EXPECT_FALSE(store.Flush());
        vfs.ReadOnlyFolder("");
        StepUntilSaved(t, store);
    }
    ExpectEarned(path);
}

// The last run was killed, so its last commits are still in the journal beside the file,
// and now neither can be written: the progress read is still the newest.
TEST_F(StoreAccess, AReadOnlyFileReadsTheCommitsStillInItsJournal) {
    ASSERT_NO_FATAL_FAILURE(KilledAfterACommit());
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    TestVfs vfs;
    vfs.ReadOnlyFolder(folder.Path().string());
    TestWorld t;
    auto& store = t->AddSystem<SettingsStore>(path);
    EXPECT_EQ(store.GetInt("TotalCash"), 7000);
    EXPECT_EQ(store.GetInt("UnlockedLevels"), 3);
    EXPECT_EQ(store.State(), SettingsStore::SaveState::Unsaved);
}

TEST_F(StoreAccess, ASecondCopyOfTheGamePlaysTheProgressAndSavesItOnceTheFirstHasGone) {
    {
        auto first = std::make_unique<SettingsStore>(path);
        TestWorld t;
        auto& second = t->AddSystem<SettingsStore>(path, Patient());
        EXPECT_EQ(second.State(), SettingsStore::SaveState::Unsaved);
        EXPECT_EQ(second.GetInt("TotalCash"), 4900);
        EXPECT_EQ(t.Captured().Count("damaged"), 0);
        Earn(second);
        t.Step();
        EXPECT_FALSE(second.Flush()) << "the first copy owns the file";
        first->SetInt("TotalCash", 1);  // the first copy's own play goes on meanwhile
        first->Flush();
        first.reset();
        t.Step();
        EXPECT_TRUE(second.Flush());
        EXPECT_EQ(second.State(), SettingsStore::SaveState::Saved);
    }
    ExpectEarned(path);
}

// Another program holds the write lock past the wait: the run's writes are kept and the
// store says so; once the lock goes they are saved without anyone asking.
TEST_F(StoreAccess, CommitsBlockedByALockThatOutlastsTheWaitAreSavedOnceItGoes) {
    {
        Holder writer(path, "BEGIN IMMEDIATE; UPDATE settings SET value = value;");
        TestWorld t;
        auto& store = t->AddSystem<SettingsStore>(path, Patient());
        EXPECT_EQ(store.GetInt("TotalCash"), 4900);
        EXPECT_EQ(store.State(), SettingsStore::SaveState::Saved);
        Earn(store);
        t.Step();
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.State(), SettingsStore::SaveState::Unsaved);
        writer.Release();
        StepUntilSaved(t, store);
        EXPECT_EQ(t.Captured().Count("could not commit", spdlog::level::err), 1);
    }
    ExpectEarned(path);
}

// An idle second copy never writes: when the first one closes, its progress stays.
TEST_F(StoreAccess, ASecondCopyThatEarnedNothingLeavesTheFirstCopysProgress) {
    {
        auto first = std::make_unique<SettingsStore>(path);
        TestWorld t;
        auto& second = t->AddSystem<SettingsStore>(path, Patient());
        first->SetInt("TotalCash", 2900);
        first->SetInt("PlayerLock4", 1);
        ASSERT_TRUE(first->Flush());
        first.reset();
        t.Step(3);
        EXPECT_FALSE(second.Flush()) << "it still cannot save: it has taken nothing over";
    }
    ExpectEarned(path);
}

// The same with the file system's own permissions: a folder made read-only after a run that
// was killed (its commits still in the journal). Root reads and writes whatever the
// permissions say, so this needs another user.
TEST_F(StoreAccess, AReadOnlyFolderOnTheDiskIsPlayedWithItsJournal) {
    if (geteuid() == 0) GTEST_SKIP() << "root is not held back by permissions";
    ASSERT_NO_FATAL_FAILURE(KilledAfterACommit());
    std::filesystem::remove(path + "-shm");
    namespace fs = std::filesystem;
    fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::remove);
    {
        TestWorld t;
        auto& store = t->AddSystem<SettingsStore>(path, Patient());
        EXPECT_EQ(store.GetInt("TotalCash"), 7000);
        EXPECT_EQ(store.State(), SettingsStore::SaveState::Unsaved);
        Earn(store);
        t.Step();
        EXPECT_FALSE(store.Flush());
        fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::add);
        StepUntilSaved(t, store);
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("TotalCash"), 5000);
    EXPECT_EQ(reopened.GetInt("PlayerLock4"), 1);
}
