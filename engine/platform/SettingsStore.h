#pragma once
// SettingsStore: the player's progress, integers and texts by text key, kept across runs
// in one SQLite file. Game code finds it with GetWorld().System<SettingsStore>().
//
// Reads come from memory and a write is visible to the next read at once. The writes of
// one frame are handed, at FrameEnd, to a writer thread that commits them in one
// transaction (batches that queue up while it works go into one transaction together),
// so the file is always as it was at the end of some frame. Flush() waits until
// everything written is committed; it runs on SceneLoading (what the frame wrote before
// the load goes in as a transaction of its own), on Shutdown, and when the app loses
// focus (Application::OnFocusLost).
//
// Progress is never dropped: writes whose commit fails (a full or failing disk, another
// program's lock) are kept, in order, and go in before any later frame's, tried again
// every few seconds and at each Flush. A file this run can only read (another copy of the
// game has it, a read-only file or folder) is loaded and played; the store keeps trying
// to open it for writing, and then writes the whole state of this run. State() says
// whether what the game wrote is saved, for the game to tell the player.
//
// Call it from the thread that made it only (a debug run stops otherwise, see Assert.h).
// An empty path keeps the store in memory by choice; a file that cannot even be read does
// so too, unsaved. A damaged file is moved aside (see StoreFile). A read of the other
// kind (GetInt on a text) returns the default.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/StoreFile.h"

namespace engine {

class SettingsStore : public EngineSystem {
public:
    struct Options {
        StoreFile::Options file;
        // Between attempts to commit kept writes or to open a read-only file for writing.
        std::chrono::milliseconds retryEvery{2000};
    };
    enum class SaveState {
        MemoryOnly,  // no file, by choice (an empty path)
        Saved,       // every write handed off so far is committed, or on its way
        Unsaved,     // writes are waiting for a file that cannot take them now
    };

    explicit SettingsStore(std::string path);
    SettingsStore(std::string path, Options options);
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

    // Blocks until every write so far is committed (one more attempt when writes are
    // kept). False when the store is in memory only or something is still unsaved.
    bool Flush();
    SaveState State() const { return state_.load(std::memory_order_acquire); }

    const std::string& Path() const { return path_; }
    // Backed by a file it could at least read.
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

    // Writes not yet committed, in order: a later write of a key replaces the earlier.
    class Pending {
    public:
        void Add(std::vector<StoreEntry>&& batch);
        bool Empty() const { return entries_.empty(); }
        const std::vector<StoreEntry>& Entries() const { return entries_; }
        void Clear();

    private:
        std::vector<StoreEntry> entries_;
        std::unordered_map<std::string, std::size_t> at_;
    };

    // The key's entry, marked written; values_.end() on a misuse (see OnOwnerThread).
    Map::iterator Write(std::string_view key, std::string_view call);
    // Every call but the writer thread's own comes from the thread that made the store:
    // a call from another would race the map. A programmer's mistake (DM_ASSERT).
    bool OnOwnerThread(std::string_view call) const;
    // Queues the writes since the last hand-off as one batch for the writer.
    void HandOff();
    void WriterLoop();
    // One attempt to put everything pending on the disk; true when nothing is left.
    bool Save();

    std::string path_;
    Options options_;
    std::thread::id owner_;
    Map values_;
    std::vector<Map::iterator> dirty_;  // map nodes are stable: no key is ever removed
    std::atomic<SaveState> state_{SaveState::MemoryOnly};

    std::unique_ptr<StoreFile> file_;  // owned by the writer thread once it runs

    // The writer thread's own.
    Pending pending_;
    // While the file is open for reading only: what it held, under this run's writes; the
    // whole of it is written once the file can be written.
    std::vector<StoreEntry> base_;
    bool replaceAll_ = false;

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;  // to the writer: work queued or stop
    std::condition_variable done_;  // to Flush: a flush finished
    std::vector<std::vector<StoreEntry>> queue_;
    std::uint64_t flushesAsked_ = 0;
    std::uint64_t flushesDone_ = 0;
    bool lastFlushOk_ = true;
    bool stop_ = false;

    std::thread writer_;
};

}  // namespace engine
