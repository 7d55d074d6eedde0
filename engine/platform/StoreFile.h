#pragma once
// StoreFile: the SQLite side of the settings store. Opens (or creates) one database file,
// recovers a damaged one, reads every entry, and commits batches of writes, each batch in
// one transaction. It knows nothing of frames or threads: the SettingsStore calls it from
// its writer thread, one call at a time.
//
// Durability: WAL journal with full sync, so a commit that returned is on the disk and
// survives a power cut as well as a kill.
// Who writes: one game at a time. A copy that writes holds an advisory lock on
// "<file>-lock" for as long as it is open; a second copy of the game, a read-only file or
// folder, or a lock of another SQLite program that outlasts the busy timeout leaves the
// file open for reading only: its entries are loaded, and ReopenForWriting tries again.
// Only a damaged file is moved aside: one that is not a database, fails its integrity
// check, or whose schema is anything but the store's own one table,
// settings(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value) (a view of that name, another
// key column, more tables or a trigger would lose or reject writes). The value column
// holds an integer or a text. Closing a file this run wrote rewrites it compactly.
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
    struct Options {
        std::string vfs;           // SQLite's file layer by name; empty: the default
        int busyTimeoutMs = 3000;  // how long a lock of another program is waited for
    };
    enum class Access {
        Write,  // loaded, and commits go to the file
        Read,   // loaded, but this run cannot write it yet
        None,   // nothing could be read: the run keeps its progress in memory only
    };

    // Opens `path`, creating it and its folder when missing. A damaged file is moved aside
    // under a timestamped name next to it and a fresh one is started (logged as an error
    // naming both files). Anything else that stops writing is logged and leaves Access()
    // at Read when the entries could be read, at None otherwise.
    explicit StoreFile(std::string path);
    StoreFile(std::string path, Options options);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    Access GetAccess() const { return access_; }
    const std::string& Path() const { return path_; }

    // Every entry read at the last open (cleared by the call).
    std::vector<StoreEntry> TakeLoaded() { return std::move(loaded_); }

    // From Read access: tries to open the file for writing again, without waiting for
    // another copy's lock. True when it is open for writing; TakeLoaded then has what the
    // file holds now.
    bool ReopenForWriting();

    // All of `writes` in one transaction, or none of them; of duplicate keys the last wins.
    // False (and an error logged, once per run of failures) when the transaction failed.
    bool Commit(std::span<const StoreEntry> writes);
    // Makes the file hold exactly `entries`, in one transaction.
    bool Replace(std::span<const StoreEntry> entries);

private:
    enum class OpenResult { Ok, Damaged, NotWritable, Unavailable };
    static constexpr std::size_t kRowsPerStatement = 32;

    void Open(bool waitForOwner);
    OpenResult TryOpenForWriting(bool waitForOwner, std::string& reason);
    bool ReadOnly(std::string& reason);
    // Checks the open file's integrity and schema; `fresh` when it holds no tables yet.
    OpenResult CheckSchema(bool& fresh, std::string& reason);
    OpenResult LoadEntries(std::string& reason);
    bool TakeOwnership(bool wait, std::string& reason);
    void ReleaseOwnership();
    bool MoveAside(std::string& aside, std::string& error);
    void Close();
    int Exec(const char* sql);
    // Steps `sql` once; on SQLITE_ROW `text` is the first column.
    int QueryText(const char* sql, std::string& text);
    sqlite3_stmt* Upsert(std::size_t rows);
    bool Run(sqlite3_stmt* statement, std::string& error);
    bool Write(std::span<const StoreEntry> writes, std::string& error);
    // The end of a transaction of `writes` rows: a failed one is rolled back and logged.
    bool Finish(bool ok, std::size_t writes, const std::string& error);
    std::string LastError() const;

    std::string path_;
    Options options_;
    Access access_ = Access::None;
    int ownerLock_ = -1;  // descriptor of "<file>-lock" while this copy may write
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, kRowsPerStatement + 1> upserts_{};  // by row count
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::vector<StoreEntry> loaded_;
    std::unordered_map<std::string, sqlite3_int64> ids_;  // row id of every stored key
    sqlite3_int64 nextId_ = 1;
    int failedCommits_ = 0;  // since the last commit that succeeded
    bool wroteThisRun_ = false;
};

}  // namespace engine
