// The settings store's costs next to SQLite's own: a write as the game makes it, one
// committed upsert through the raw API, and the end-of-frame commit of 20 writes. The
// raw write uses the store's journal, locking and sync settings (WAL, shared locking,
// every commit synced) on the usual key-value table (text primary key).
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/StoreFile.h"

using namespace engine;

namespace {

// A fresh folder for one benchmark's file, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dm-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File() const { return (path_ / "progress.db").string(); }

private:
    std::filesystem::path path_;
};

// File-bound figures swing with the machine's other disk work: report the quietest run
// (with --benchmark_repetitions) next to the median.
double Fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

// Keys of the kind the game writes.
std::vector<std::string> GameKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("PlayerLock" + std::to_string(i));
    keys[0] = "TotalCash";
    return keys;
}

void BM_StoreWrite(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BenchFolder folder;
    World world;
    world.AddSystem<SettingsStore>(folder.File());
    const auto keys = GameKeys(20);
    int value = 0;
    for (auto _ : state) {
        world.System<SettingsStore>()->SetInt(keys[value % 20], value);
        ++value;
    }
}
BENCHMARK(BM_StoreWrite);

// SQLite through its own API as a key-value table would usually be kept, at the store's
// journal, locking and sync settings: one committed upsert per Write.
class RawTable {
public:
    explicit RawTable(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, value) VALUES (?, ?) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr);
    }
    ~RawTable() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool Write(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return done;
    }
    const char* Error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void BM_SqliteRawWrite(benchmark::State& state) {
    BenchFolder folder;
    RawTable raw(folder.File());
    const auto keys = GameKeys(20);
    int value = 0;
    for (auto _ : state) {
        if (!raw.Write(keys[value % 20], value)) state.SkipWithError(raw.Error());
        ++value;
    }
}
BENCHMARK(BM_SqliteRawWrite)->ComputeStatistics("min", Fastest);

// The transaction the writer thread runs at the end of a frame with 20 writes: the
// store's own commit on its own file, timed on the calling thread.
void BM_StoreFrameCommit(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BenchFolder folder;
    StoreFile file(folder.File());
    std::vector<StoreEntry> frame;
    for (const std::string& key : GameKeys(20)) frame.push_back({key, 0});
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (StoreEntry& e : frame) e.value = value;
        if (!file.Commit(frame)) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_StoreFrameCommit)->ComputeStatistics("min", Fastest);

// The two above in turn, iteration by iteration, so both meet the same disk (a synced
// commit's time is mostly the disk's): the ratio counter is the frame commit's time over
// the raw commit's, for each repetition.
void BM_StoreFrameCommitOverRaw(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BenchFolder storeFolder, rawFolder;
    StoreFile file(storeFolder.File());
    RawTable raw(rawFolder.File());
    std::vector<StoreEntry> frame;
    for (const std::string& key : GameKeys(20)) frame.push_back({key, 0});
    const auto keys = GameKeys(20);
    using Clock = std::chrono::steady_clock;
    Clock::duration storeTime{}, rawTime{};
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (StoreEntry& e : frame) e.value = value;
        const auto a = Clock::now();
        if (!file.Commit(frame)) state.SkipWithError("commit failed");
        const auto b = Clock::now();
        if (!raw.Write(keys[value % 20], value)) state.SkipWithError(raw.Error());
        rawTime += Clock::now() - b;
        storeTime += b - a;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["store_us"] = std::chrono::duration<double, std::micro>(storeTime).count() / n;
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["ratio"] = static_cast<double>(storeTime.count()) /
                              static_cast<double>(std::max<Clock::rep>(rawTime.count(), 1));
}
BENCHMARK(BM_StoreFrameCommitOverRaw)->ComputeStatistics("max", [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
});

// What the main thread pays at the end of such a frame: the 20 writes and the hand-off
// to the writer thread (which commits meanwhile, merging frames when it falls behind).
void BM_StoreFrameHandOff(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BenchFolder folder;
    World world;
    auto& store = world.AddSystem<SettingsStore>(folder.File());
    const auto keys = GameKeys(20);
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const std::string& key : keys) store.SetInt(key, value);
        store.FrameEnd(world);
    }
    store.Flush();
}
BENCHMARK(BM_StoreFrameHandOff);

}  // namespace
