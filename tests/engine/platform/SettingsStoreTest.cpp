/*
 * Tests that settings read back at once from the running store and again from the file after a
 * reopen. Tests of persistence write in an inner scope, so the first store is closed before a
 * second one opens the same path. The others cover defaults for absent or differently typed keys,
 * a store whose file cannot be opened, and the default path taken from the environment. Where a
 * TempFolder is used it is declared first, so it outlives the stores inside it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/StoreUser.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using platform_tests::TempFolder;
using testing_support::AddStoreUser;
using testing_support::TestWorld;

TEST(SettingsStore, ValuesWrittenDuringFramesReadBackAtOnceAndAfterReopen) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    {
        // The scope ends this world and its store before the reopen below. A second store on a
        // path still owned by the first could read it but not save.
        TestWorld t;
        t->AddSystem<SettingsStore>(path);
        int frame = 0;
        AddStoreUser(t, [&](SettingsStore& store) {
            ++frame;
            // The default of 3000 counts in the first frame only. Later frames read the stored
            // value, giving 2900, 2800 and then the 2700 expected after the reopen.
            store.SetInt("TotalCash", store.GetInt("TotalCash", 3000) - 100);
            store.SetInt("PlayerLock" + std::to_string(frame), 1);
            EXPECT_EQ(store.GetInt("PlayerLock" + std::to_string(frame)), 1);  // same frame
            if (frame == 2) store.SetString("PrivacyCheck", "true");
            if (frame == 3) store.SetInt("Negative", -1);
        });
        t.Step(3);
    }
    TestWorld t;
    auto& store = t->AddSystem<SettingsStore>(path);
    EXPECT_EQ(store.GetInt("TotalCash"), 2700);
    EXPECT_EQ(store.GetInt("PlayerLock1"), 1);
    EXPECT_EQ(store.GetInt("PlayerLock3"), 1);
    EXPECT_EQ(store.GetInt("Negative"), -1);
    EXPECT_EQ(store.GetString("PrivacyCheck"), "true");
    EXPECT_TRUE(store.HasKey("PrivacyCheck"));
    EXPECT_EQ(t.Captured().Count("", spdlog::level::err), 0);
}

TEST(SettingsStore, MissingKeysAndKeysOfTheOtherKindReadTheDefault) {
    TempFolder folder;
    // No frame is stepped and nothing is flushed in this test, so the reads do not depend on a
    // commit.
    SettingsStore store(folder.File("progress.db"));
    store.SetInt("Count", 5);
    store.SetString("Name", "text");
    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetInt("Missing", 42), 42);
    EXPECT_EQ(store.GetString("Missing", "none"), "none");
    // The key exists but holds text. Nothing is converted: a read of the other kind acts as if the
    // key were missing, although HasKey() still finds it.
    EXPECT_EQ(store.GetInt("Name", 7), 7);
    EXPECT_EQ(store.GetString("Count", "x"), "x");
    EXPECT_TRUE(store.HasKey("Count"));
    EXPECT_TRUE(store.HasKey("Name"));
}

TEST(SettingsStore, AKeyRewrittenAsTheOtherKindKeepsItsNewKindAcrossReopen) {
    TempFolder folder;
    const std::string path = folder.File("not/yet/there/progress.db");  // folders are made
    {
        TestWorld t;
        auto& store = t->AddSystem<SettingsStore>(path);
        store.SetInt("Flag", 1);
        // Puts the two writes in separate frames, so the text has to replace an earlier frame's
        // entry and not just a value set moments before.
        t.Step();
        store.SetString("Flag", "yes");
        t.Step();
    }
    SettingsStore store(path);
    EXPECT_EQ(store.GetString("Flag"), "yes");
    // The default comes back instead of 1, so no integer entry is left beside the text.
    EXPECT_EQ(store.GetInt("Flag", -5), -5);
}

TEST(SettingsStore, AnUnopenableFileLeavesTheStoreWorkingInMemory) {
    TempFolder folder;
    // A folder that cannot be created (a file is in the way), whoever runs the test.
    std::ofstream(folder.File("blocker")) << "a file";
    const std::string path = folder.File("blocker") + "/progress.db";
    TestWorld t;
    auto& store = t->AddSystem<SettingsStore>(path);
    EXPECT_FALSE(store.Persistent());
    EXPECT_EQ(store.State(), SettingsStore::SaveState::Unsaved);
    // Counted before any frame runs, so this one error comes from opening the store.
    EXPECT_EQ(t.Captured().Count("cannot be opened", spdlog::level::err), 1);
    EXPECT_TRUE(t.Captured().Contains(path));
    AddStoreUser(t, [](SettingsStore& s) { s.SetInt("TotalCash", s.GetInt("TotalCash") + 1); });
    t.Step(3);
    // Starts from the default 0 and adds 1 in each of three frames, so every frame saw the value
    // left by the one before.
    EXPECT_EQ(store.GetInt("TotalCash"), 3);
    // False because nothing reached a file; the values in memory stay usable regardless.
    EXPECT_FALSE(store.Flush());
}

TEST(SettingsStore, DefaultPathFollowsTheEnvironment) {
    struct Case {
        const char* store;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // DUNMORROW_STORE is the whole file path and wins. Next comes XDG_DATA_HOME with the game's
    // folder added, but only if it is absolute: "relative" is passed over in favour of HOME.
    const Case cases[] = {
        {"/tmp/x/mine.db", "/data", "/home/p", "/tmp/x/mine.db"},
        {nullptr, "/data", "/home/p", "/data/dunmorrow/progress.db"},
        {"", "relative", "/home/p", "/home/p/.local/share/dunmorrow/progress.db"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/dunmorrow/progress.db"},
    };
    // Copies the text, since a later setenv may invalidate the pointer from getenv. An empty
    // optional records that the variable was unset, which differs from set but empty.
    const auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    const auto store = saved("DUNMORROW_STORE"), xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        put("DUNMORROW_STORE", c.store);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        // Not fatal on a mismatch, so the test always goes on to restore the environment.
        EXPECT_EQ(SettingsStore::DefaultPath(), c.expected);
    }
    // The environment belongs to the whole process, so tests that run later would otherwise see
    // the last row's values.
    put("DUNMORROW_STORE", store ? store->c_str() : nullptr);
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}
