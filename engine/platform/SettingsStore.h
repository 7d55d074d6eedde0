#pragma once
// SettingsStore: the player's progress, integers and texts by text key, kept across runs
// in one SQLite file. Game code finds it with GetWorld().System<SettingsStore>().
//
// Reads come from memory and a write is visible to the next read at once. The writes of
// one frame are handed, at FrameEnd, to a writer thread that commits them in one
// transaction (batches that queue up while it works go into one transaction together),
// so a process killed at any moment leaves the file as it was at the end of some frame.
// Flush() waits until everything written is on the disk; it runs on SceneLoading (what
// the frame wrote before the load goes in as a transaction of its own), on Shutdown,
// and when the app loses focus (Application::OnFocusLost).
//
// Call it from the main thread only. An empty path, or a file that cannot be opened,
// leaves the store working in memory only; a damaged file is moved aside (see StoreFile).
// A read of the other kind (GetInt on a text) returns the default.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/StoreFile.h"

namespace engine {

class SettingsStore : public EngineSystem {
public:
    explicit SettingsStore(std::string path);
    ~SettingsStore() override;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $DUNMORROW_STORE if set, else $XDG_DATA_HOME/dunmorrow/progress.db, else
    // $HOME/.local/share/dunmorrow/progress.db. The folder is created when the store opens.
    static std::string DefaultPath();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;

    // Blocks until every write so far is committed and synced to the disk. False when
    // the store is in memory only or a commit since the last Flush failed.
    bool Flush();

    const std::string& Path() const { return path_; }
    bool Persistent() const { return file_ != nullptr; }

    void FrameEnd(World&) override { HandOff(); }
    void SceneLoading(World&) override { Flush(); }
    void Shutdown(World&) override { Flush(); }

private:
    struct Entry {
        StoreValue value;
        bool dirty = false;  // written since the last hand-off
    };
    using Map = std::map<std::string, Entry, std::less<>>;

    Map::iterator Write(std::string_view key);
    // Queues the writes since the last hand-off as one batch for the writer.
    void HandOff();
    void WriterLoop();

    std::string path_;
    Map values_;
    std::vector<Map::iterator> dirty_;  // map nodes are stable: no key is ever removed

    std::unique_ptr<StoreFile> file_;  // owned by the writer thread once it runs

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;  // to the writer: work queued or stop
    std::condition_variable done_;  // to Flush: a flush finished
    std::deque<std::vector<StoreEntry>> queue_;
    std::uint64_t flushesAsked_ = 0;
    std::uint64_t flushesDone_ = 0;
    bool failedSinceFlush_ = false;
    bool lastFlushOk_ = true;
    bool stop_ = false;

    std::thread writer_;
};

}  // namespace engine
