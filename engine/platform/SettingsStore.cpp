#include "engine/platform/SettingsStore.h"

#include <cstdlib>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        Log::Info("settings store: memory only");
        return;
    }
    auto file = std::make_unique<StoreFile>(path_);
    for (StoreEntry& e : file->TakeLoaded()) values_[std::move(e.key)].value = std::move(e.value);
    if (!file->IsOpen()) return;
    file_ = std::move(file);
    writer_ = std::thread([this] { WriterLoop(); });
}

SettingsStore::~SettingsStore() {
    HandOff();
    if (writer_.joinable()) {
        {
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
    return "progress.db";
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second.value);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second.value);
    return value ? *value : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(key)->second.value = value;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key)->second.value = std::string(value);
}

SettingsStore::Map::iterator SettingsStore::Write(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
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
    HandOff();
    if (!file_) return false;
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = ++flushesAsked_;
    wake_.notify_one();
    done_.wait(lock, [&] { return flushesDone_ >= ticket; });
    return lastFlushOk_;
}

void SettingsStore::WriterLoop() {
    bool unsynced = false;  // commits not yet checkpointed into the file
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty() || flushesAsked_ > flushesDone_; });
        if (queue_.empty() && flushesAsked_ == flushesDone_) break;  // stopping, all done
        std::deque<std::vector<StoreEntry>> batches;
        batches.swap(queue_);
        const std::uint64_t flushes = flushesAsked_;
        lock.unlock();

        // Several queued frames go in as one transaction: the file still moves from the
        // end of one frame to the end of a later one. Later writes of a key win.
        bool committed = true;
        if (!batches.empty()) {
            std::vector<StoreEntry> merged;
            if (batches.size() == 1) {
                merged = std::move(batches.front());
            } else {
                std::size_t total = 0;
                for (const auto& b : batches) total += b.size();
                merged.reserve(total);  // no reallocation: the views below stay valid
                std::unordered_map<std::string_view, std::size_t> at;
                for (auto& batch : batches) {
                    for (StoreEntry& e : batch) {
                        auto found = at.find(e.key);
                        if (found != at.end()) {
                            merged[found->second].value = std::move(e.value);
                        } else {
                            merged.push_back(std::move(e));
                            at.emplace(merged.back().key, merged.size() - 1);
                        }
                    }
                }
            }
            committed = file_->Commit(merged);
            unsynced = unsynced || committed;
        }
        bool synced = true;
        if (flushes > flushesDone_ && unsynced) {
            synced = file_->Checkpoint();
            unsynced = !synced;
        }

        lock.lock();
        if (!committed) failedSinceFlush_ = true;
        if (flushes > flushesDone_) {
            lastFlushOk_ = synced && !failedSinceFlush_;
            failedSinceFlush_ = false;
            flushesDone_ = flushes;
            done_.notify_all();
        }
    }
}

}  // namespace engine
