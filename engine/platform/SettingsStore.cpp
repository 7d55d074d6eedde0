/*
 * Keeps settings in a map that the owner thread reads and writes, and saves them through a writer
 * thread. A write marks its entry dirty, HandOff queues copies of the dirty entries, and
 * WriterLoop merges the queued batches into pending_ and calls Save. The mutex guards only the
 * queue, the flush counters and the stop flag; once the thread runs, the file and the pending
 * writes are its alone. Flush takes a numbered ticket and waits until the writer has served it.
 */
#include "engine/platform/SettingsStore.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

SettingsStore::SettingsStore(std::string path) : SettingsStore(std::move(path), Options{}) {}

SettingsStore::SettingsStore(std::string path, Options options)
    : path_(std::move(path)), options_(std::move(options)), owner_(std::this_thread::get_id()) {
    if (path_.empty()) {
        Log::Info("settings store: memory only");
        return;
    }
    // Stands until the file proves writable. If it cannot even be read, the constructor returns
    // with no file and no thread, and the state stays Unsaved.
    state_ = SaveState::Unsaved;
    auto file = std::make_unique<StoreFile>(path_, options_.file);
    // Loaded entries are not marked dirty, so they are not written back unless the game sets them.
    for (StoreEntry& e : file->TakeLoaded()) values_[std::move(e.key)].value = std::move(e.value);
    if (file->GetAccess() == StoreFile::Access::None) return;
    if (file->GetAccess() == StoreFile::Access::Read) {
        for (const auto& [key, entry] : values_) base_.push_back({key, entry.value});
        replaceAll_ = true;
    }
    if (file->GetAccess() == StoreFile::Access::Write) state_ = SaveState::Saved;
    file_ = std::move(file);
    // Started last: the thread uses file_, base_ and replaceAll_ without a lock, so they must be
    // set before it exists.
    writer_ = std::thread([this] { WriterLoop(); });
}

SettingsStore::~SettingsStore() {
    HandOff();
    if (writer_.joinable()) {
        {
            // Set under the mutex, so the writer cannot miss it between testing its condition and
            // going to sleep.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        writer_.join();  // commits what is still queued first
    }
}

std::string SettingsStore::DefaultPath() {
    if (const char* path = std::getenv("DUNMORROW_STORE"); path && *path) return path;
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::string(data) + "/dunmorrow/progress.db";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/dunmorrow/progress.db";
    }
    // With no usable variable, the file goes into the working directory.
    return "progress.db";
}

bool SettingsStore::OnOwnerThread(std::string_view call) const {
    return DM_ASSERT(std::this_thread::get_id() == owner_,
                     "settings store {}: {} from a thread other than the one that made it", path_,
                     call);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (!OnOwnerThread("GetInt")) return defaultValue;
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second.value);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!OnOwnerThread("GetString")) return std::string(defaultValue);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second.value);
    return value ? *value : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!OnOwnerThread("HasKey")) return false;
    return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (Map::iterator it = Write(key, "SetInt"); it != values_.end()) it->second.value = value;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (Map::iterator it = Write(key, "SetString"); it != values_.end())
        it->second.value = std::string(value);
}

SettingsStore::Map::iterator SettingsStore::Write(std::string_view key, std::string_view call) {
    if (!OnOwnerThread(call) ||
        !DM_ASSERT(!key.empty(), "settings store {}: {} needs a key", path_, call))
        return values_.end();
    auto it = values_.find(key);
    // A new key starts with a default value, which the calling setter overwrites at once.
    if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
    // The flag keeps a key in dirty_ at most once: setting it to 5 and then 7 in one frame hands
    // off a single entry holding 7.
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(it);
    }
    return it;
}

void SettingsStore::HandOff() {
    if (dirty_.empty()) return;
    std::vector<StoreEntry> batch;
    if (file_) batch.reserve(dirty_.size());
    // Values are copied, so the game can go on changing the map while the writer works. Without a
    // file the marks are still cleared, or dirty_ would hold on to them for the whole run.
    for (Map::iterator it : dirty_) {
        it->second.dirty = false;
        if (file_) batch.push_back({it->first, it->second.value});
    }
    dirty_.clear();
    if (!file_) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(batch));
    }
    wake_.notify_one();
}

bool SettingsStore::Flush() {
    if (!OnOwnerThread("Flush")) return false;
    // Before the lock below, since HandOff takes the same mutex, and before the ticket, so a
    // writer that sees the ticket finds this batch already queued.
    HandOff();
    if (!file_) return false;
    std::unique_lock lock(mutex_);
    // Example: with two flushes asked so far the ticket is 3, and the wait ends once flushesDone_
    // reaches 3.
    const std::uint64_t ticket = ++flushesAsked_;
    wake_.notify_one();
    done_.wait(lock, [&] { return flushesDone_ >= ticket; });
    return lastFlushOk_;
}

void SettingsStore::Pending::Add(std::vector<StoreEntry>&& batch) {
    if (entries_.empty()) {
        entries_ = std::move(batch);  // the usual case: one frame, whose keys are distinct
        at_.clear();
        return;
    }
    // The index is built only when a second batch arrives. From then on both grow together, so
    // equal sizes mean it is up to date.
    if (at_.size() != entries_.size()) {
        at_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) at_.emplace(entries_[i].key, i);
    }
    for (StoreEntry& e : batch) {
        // The key is copied into the index, not moved, because the entry itself still needs it. A
        // repeated key keeps its place and takes the new value: a=1, b=2 followed by a=3 gives
        // a=3, b=2.
        auto [found, fresh] = at_.try_emplace(e.key, entries_.size());
        if (fresh) {
            entries_.push_back(std::move(e));
        } else {
            entries_[found->second].value = std::move(e.value);
        }
    }
}

void SettingsStore::Pending::Clear() {
    entries_.clear();
    at_.clear();
}

void SettingsStore::WriterLoop() {
    using Clock = std::chrono::steady_clock;
    // The last attempt left writes on this side of the disk; a file open for reading only
    // is tried for writing from the start.
    bool failing = replaceAll_;
    Clock::time_point retryAt = Clock::now() + options_.retryEvery;
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto ready = [&] { return stop_ || !queue_.empty() || flushesAsked_ > flushesDone_; };
        // While writes are failing the wait also ends at retryAt, so a retry happens even if the
        // game writes nothing more.
        if (failing) {
            wake_.wait_until(lock, retryAt, ready);
        } else {
            wake_.wait(lock, ready);
        }
        // The stop flag, the batches and the flush count are read under one lock, so they describe
        // the same moment.
        const bool stopping = stop_;
        std::vector<std::vector<StoreEntry>> batches;
        batches.swap(queue_);
        const std::uint64_t flushes = flushesAsked_;
        const bool flushAsked = flushes > flushesDone_;
        // The disk work runs unlocked, so a frame's HandOff does not wait for a commit.
        lock.unlock();

        // Several queued frames go in as one transaction: the file still moves from the
        // end of one frame to the end of a later one. While writes are failing, new frames
        // join them and the next attempt waits for its time, a flush or the end.
        for (auto& batch : batches) pending_.Add(std::move(batch));
        if (!failing || flushAsked || stopping || Clock::now() >= retryAt) {
            failing = !Save();
            if (failing) retryAt = Clock::now() + options_.retryEvery;
            // Stored before the flush is reported done, so the caller of Flush sees the new state
            // when it returns.
            state_.store(failing ? SaveState::Unsaved : SaveState::Saved,
                         std::memory_order_release);
        }

        lock.lock();
        if (flushAsked) {
            lastFlushOk_ = !failing;
            // Marks only the flushes counted before this attempt; one asked during it needs
            // another pass.
            flushesDone_ = flushes;
            done_.notify_all();
        }
        if (stopping && queue_.empty() && flushesAsked_ == flushesDone_) break;
    }
    // Reached with entries only when the last attempt, made on stopping, failed.
    if (!pending_.Empty()) {
        Log::Error("settings store {}: {} writes of this run could not be saved", path_,
                   pending_.Entries().size());
    }
}

bool SettingsStore::Save() {
    // Here the file is open for reading only, as the constructor starts no writer when there is no
    // access at all.
    if (file_->GetAccess() != StoreFile::Access::Write) {
        // Only a run that has made progress takes the file over: an idle second copy must
        // not write its stale state over the first copy's when that one closes.
        if (pending_.Empty() || !file_->ReopenForWriting()) return false;
        // Reopening loaded the file again, so this is what it holds now, to be compared with what
        // this run first read.
        std::vector<StoreEntry> now = file_->TakeLoaded();
        // Compares by key, so a different row order does not count as a change.
        const auto sameAs = [](const std::vector<StoreEntry>& a, const std::vector<StoreEntry>& b) {
            std::map<std::string_view, const StoreValue*> left;
            for (const StoreEntry& e : a) left[e.key] = &e.value;
            std::map<std::string_view, const StoreValue*> right;
            for (const StoreEntry& e : b) right[e.key] = &e.value;
            return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                              [](const auto& l, const auto& r) {
                                  return l.first == r.first && *l.second == *r.second;
                              });
        };
        if (!sameAs(now, base_))
            Log::Warn(
                "settings store {}: changed by another copy of the game since this run "
                "loaded it; this run's progress replaces it",
                path_);
    }
    if (replaceAll_) {
        // The whole state of this run: what the file held when it was loaded, under every
        // write since.
        Pending whole;
        // Added first so that the pending writes win: a=1, b=2 under b=5 gives a=1, b=5. Both
        // lists are copied, because a failed Replace must leave them whole for the next attempt.
        whole.Add(std::vector<StoreEntry>(base_));
        whole.Add(std::vector<StoreEntry>(pending_.Entries()));
        if (!file_->Replace(whole.Entries())) return false;
        replaceAll_ = false;
        base_.clear();
        pending_.Clear();
        return true;
    }
    if (pending_.Empty()) return true;
    // On failure pending_ is kept, and later batches merge into it.
    if (!file_->Commit(pending_.Entries())) return false;
    pending_.Clear();
    return true;
}

}  // namespace engine
