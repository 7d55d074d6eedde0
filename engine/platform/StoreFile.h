#pragma once
// StoreFile: the SQLite side of the settings store. Opens (or creates) one database file
// in WAL mode, recovers a damaged one, reads every entry once, and commits batches of
// writes, each batch in one transaction. It knows nothing of frames or threads: the
// SettingsStore calls it from its writer thread, one call at a time.
//
// The file is held with an exclusive lock for as long as it is open: one game owns its
// progress, a second instance on the same file runs in memory only. One table,
// settings(id, key, value): the value column holds an integer or a text.
#include <sqlite3.h>

#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// An integer or a text; the kind is part of the value.
using StoreValue = std::variant<int, std::string>;

struct StoreEntry {
    std::string key;
    StoreValue value;
};

class StoreFile {
public:
    // Opens `path`, creating it and its folder when missing. A file that is not a
    // database, or a damaged one, is moved aside under a timestamped name next to it and
    // a fresh one is started (logged as an error naming both files). When the file
    // cannot be used at all, IsOpen() is false and the failure is logged.
    explicit StoreFile(std::string path);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Every stored entry, read at open (cleared by the call).
    std::vector<StoreEntry> TakeLoaded() { return std::move(loaded_); }

    // All of `writes` in one transaction, or none of them; of duplicate keys the last wins.
    // False (and an error logged) when the transaction failed.
    bool Commit(std::span<const StoreEntry> writes);
    // Copies the journal into the database file and syncs it to the disk.
    bool Checkpoint();

private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    static constexpr std::size_t kRowsPerStatement = 32;

    OpenResult TryOpen(std::string& reason);
    bool MoveAside(std::string& aside, std::string& error);
    void Close();
    int Exec(const char* sql);
    // Steps `sql` once; on SQLITE_ROW `text` is the first column.
    int QueryText(const char* sql, std::string& text);
    sqlite3_stmt* Upsert(std::size_t rows);
    std::string LastError() const;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, kRowsPerStatement + 1> upserts_{};  // by row count
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::vector<StoreEntry> loaded_;
    std::unordered_map<std::string, sqlite3_int64> ids_;  // row id of every stored key
    sqlite3_int64 nextId_ = 1;
    int failedCommits_ = 0;  // since the last commit that succeeded
};

}  // namespace engine
