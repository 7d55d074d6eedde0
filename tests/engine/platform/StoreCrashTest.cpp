// The store against a process that dies: killed from outside at random moments of a
// write loop, and killing itself at chosen points of a frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/platform/ChildProcess.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using platform_tests::ChildProcess;
using platform_tests::TempFolder;
using testing_support::TestWorld;

namespace {

constexpr int kIntKeys = 6;

std::string IntKey(int k) {
    std::string key = "k";
    return key += std::to_string(k);
}

// Writes the frame number under every key, spread over the hooks of the frame.
struct FrameStamper : Component {
    int frame = 0;
    void Update() override {
        ++frame;
        auto* store = GetWorld().System<SettingsStore>();
        for (int k = 0; k < kIntKeys / 2; ++k) store->SetInt(IntKey(k), frame);
    }
    void LateUpdate() override {
        auto* store = GetWorld().System<SettingsStore>();
        for (int k = kIntKeys / 2; k < kIntKeys; ++k) store->SetInt(IntKey(k), frame);
        store->SetString("text", std::to_string(frame));
    }
};

// The child of the kill test: continues from the stored frame number, steps frames
// forever and reports each on `out` (negative once it is flushed).
[[noreturn]] void StampFramesForever(const std::string& path, int out) {
    TestWorld t;
    auto& store = t->AddSystem<SettingsStore>(path);
    FrameStamper* stamper = nullptr;
    t.Build([&](World& w) { stamper = &w.CreateObject("stamper").AddComponent<FrameStamper>(); });
    stamper->frame = store.GetInt("k0");
    for (int i = 1; i < 1'000'000; ++i) {
        t.Step();
        std::int32_t report = stamper->frame;
        if (i % 16 == 0) {
            store.Flush();
            report = -report;
        }
        if (write(out, &report, sizeof report) != sizeof report) break;
    }
    _exit(3);
}

// The frame number every key agrees on, or -1 (with a failure) if they disagree.
int AgreedFrame(const SettingsStore& store) {
    const int frame = store.GetInt("k0");
    for (int k = 1; k < kIntKeys; ++k) {
        if (store.GetInt(IntKey(k)) != frame) {
            ADD_FAILURE() << "k" << k << " = " << store.GetInt(IntKey(k)) << ", k0 = " << frame;
            return -1;
        }
    }
    const std::string text = store.GetString("text", "0");
    if (text != std::to_string(frame)) {
        ADD_FAILURE() << "text = " << text << ", k0 = " << frame;
        return -1;
    }
    return frame;
}

}  // namespace

TEST(StoreCrash, KilledAtRandomMomentsItAlwaysReopensToTheEndOfSomeFrame) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    std::mt19937 random(20240607);
    constexpr int kKills = 300;
    int stored = 0;        // what the last reopen found: the file never goes back
    int aheadOfFlush = 0;  // reopens that found frames committed after the last flush
    for (int kill = 0; kill < kKills; ++kill) {
        if (kill % 60 == 0) {  // now and then a kill while the file is being created
            std::error_code ec;
            for (const char* suffix : {"", "-wal", "-shm"})
                std::filesystem::remove(path + suffix, ec);
            stored = 0;
        }
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const int reportsToWait = static_cast<int>(random() % 24);  // 0: kill during open
        const int spinMicros = static_cast<int>(random() % 3000);
        int flushed = stored;  // the last frame the child reported on the disk
        {
            ChildProcess child([&] {
                close(pipeEnds[0]);
                StampFramesForever(path, pipeEnds[1]);
            });
            close(pipeEnds[1]);
            for (int r = 0; r < reportsToWait; ++r) {
                std::int32_t report = 0;
                ASSERT_EQ(read(pipeEnds[0], &report, sizeof report),
                          static_cast<ssize_t>(sizeof report))
                    << "the child ended early, status " << child.Status();
                if (report < 0) flushed = -report;
            }
            // Up to 3 ms more, so kills fall anywhere in the frames and commits.
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::microseconds(spinMicros);
            while (std::chrono::steady_clock::now() < until) {
            }
            child.Kill();
            ASSERT_TRUE(child.WaitKilled()) << "status " << child.Status();
        }
        close(pipeEnds[0]);

        TestWorld reader;
        auto& store = reader->AddSystem<SettingsStore>(path);
        ASSERT_TRUE(store.Persistent());
        ASSERT_EQ(reader.Captured().Count("", spdlog::level::err), 0) << "kill " << kill;
        const int frame = AgreedFrame(store);
        ASSERT_GE(frame, 0) << "kill " << kill;
        EXPECT_GE(frame, flushed) << "a flushed frame was lost, kill " << kill;
        EXPECT_GE(frame, stored) << "the file went back, kill " << kill;
        if (frame > flushed) ++aheadOfFlush;
        stored = frame;
    }
    // The kills must also have hit the writer's own commits, not only flushes.
    EXPECT_GT(aheadOfFlush, 0);
    RecordProperty("reopensAheadOfFlush", aheadOfFlush);
}

namespace {

// What a child does after its first, flushed frame; it ends by killing itself.
struct KillPoint {
    const char* name;
    std::function<void(TestWorld&, SettingsStore&)> body;
};

[[noreturn]] void KillSelf() {
    raise(SIGKILL);
    _exit(4);
}

struct Hook : Component {
    std::function<void()> onCreate, update, lateUpdate;
    void OnCreate() override {
        if (onCreate) onCreate();
    }
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

Hook& AddHook(World& w, const char* name) {
    return w.CreateObject(name).AddComponent<Hook>();
}

}  // namespace

// Each case writes Cash = 1 and Gun = 1 in a frame that ends and is flushed, then sets
// both to 2 somehow and kills itself at a chosen point. Whether the 2s must be on the
// file says which points commit.
TEST(StoreCrash, KillsAtChosenPointsLeaveTheFileAtTheLastCommitPoint) {
    struct Case {
        KillPoint point;
        int expected;
    };
    const Case cases[] = {
        {{"in the middle of a frame, between two of its writes",
          [](TestWorld& t, SettingsStore& s) {
              t.Build([&](World& w) {
                  auto& h = AddHook(w, "buyer");
                  h.update = [&s] { s.SetInt("Cash", 2); };
                  h.lateUpdate = [&s] {
                      KillSelf();
                      s.SetInt("Gun", 2);
                  };
              });
              t.Step();
          }},
         1},
        {{"after the frame ended and the store was flushed",
          [](TestWorld& t, SettingsStore& s) {
              t.Build([&](World& w) {
                  AddHook(w, "buyer").update = [&s] {
                      s.SetInt("Cash", 2);
                      s.SetInt("Gun", 2);
                  };
              });
              t.Step();
              s.Flush();
              KillSelf();
          }},
         2},
        {{"right after the app lost focus, outside a frame",
          [](TestWorld& t, SettingsStore& s) {
              s.SetInt("Cash", 2);
              s.SetInt("Gun", 2);
              t->System<Application>()->OnFocusLost();
              KillSelf();
          }},
         2},
        {{"while the next scene is being built",
          [](TestWorld& t, SettingsStore& s) {
              t->scenes.Register(0, "Next",
                                 [](World& w) { AddHook(w, "builder").onCreate = KillSelf; });
              t.Build([&](World& w) {
                  AddHook(w, "buyer").update = [&s, &w] {
                      s.SetInt("Cash", 2);
                      s.SetInt("Gun", 2);
                      w.LoadScene("Next");
                  };
              });
              t.Step();
          }},
         2},
        {{"after Shutdown, before the store is destroyed",
          [](TestWorld& t, SettingsStore& s) {
              s.SetInt("Cash", 2);
              s.SetInt("Gun", 2);
              t->Shutdown();
              KillSelf();
          }},
         2},
        {{"without any commit point after the writes",
          [](TestWorld&, SettingsStore& s) {
              s.SetInt("Cash", 2);
              s.SetInt("Gun", 2);
              KillSelf();
          }},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.name);
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        {
            ChildProcess child([&] {
                TestWorld t;
                auto& store = t->AddSystem<SettingsStore>(path);
                t->AddSystem<Application>(t.GetWorld());
                store.SetInt("Cash", 1);
                store.SetInt("Gun", 1);
                t.Step();
                store.Flush();
                c.point.body(t, store);
            });
            ASSERT_TRUE(child.WaitKilled()) << "status " << child.Status();
        }
        SettingsStore store(path);
        EXPECT_EQ(store.GetInt("Cash"), c.expected);
        EXPECT_EQ(store.GetInt("Gun"), c.expected);
    }
}
