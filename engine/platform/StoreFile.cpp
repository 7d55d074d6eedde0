/*
 * Keeps the entries in one SQLite table and lets a single process at a time write it, by holding a
 * lock on a file beside it. Opening takes that lock, checks the file, switches it to a write-ahead
 * journal and loads the rows; a damaged file is moved aside for a fresh one, and one that cannot
 * be written is read through a short-lived connection instead. Commit and Replace both go through
 * Write, which gives each key a fixed row id, and end in Finish, which rolls back a failure. The
 * loaded ids must therefore match the table before anything is written.
 */
#include "engine/platform/StoreFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The one table of a store, as SQLite keeps its text in the schema.
constexpr std::string_view kSchema =
    "CREATE TABLE settings(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value)";

// Extended result codes keep the primary code in their low byte: 779, a corrupt index, masks to
// 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form, as a reopen can come here from the store's writer thread while other
    // threads run.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// `path` as an SQLite URI with `query` ("immutable=1").
std::string Uri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        // These three have a meaning of their own in a URI: unescaped, a '?' in a folder name
        // would start the query. With the query "immutable=1", "a?b" becomes
        // "file:a%3Fb?immutable=1".
        if (c == '?' || c == '#' || c == '%') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace

StoreFile::StoreFile(std::string path) : StoreFile(std::move(path), Options{}) {}

StoreFile::StoreFile(std::string path, Options options)
    : path_(std::move(path)), options_(std::move(options)) {
    // Waits for the lock, so that a copy of the game that is just closing has time to let go of
    // it.
    Open(true);
}

StoreFile::~StoreFile() {
    // Rewritten compactly, the file is a function of what it holds: runs that end alike
    // leave the same bytes, however their frames were grouped into commits.
    if (db_ && wroteThisRun_) Exec("VACUUM");
    // The connection closes before the lock is released, so the next owner does not open the file
    // while this one is still finishing its journal.
    Close();
    ReleaseOwnership();
}

// Tries to write first, replaces a damaged file once, and falls back to reading. access_ is set on
// each way out and tells the caller which of these happened.
void StoreFile::Open(bool waitForOwner) {
    std::string reason;
    OpenResult result = TryOpenForWriting(waitForOwner, reason);
    if (result == OpenResult::Damaged) {
        std::string aside, error;
        if (!MoveAside(aside, error)) {
            Log::Error(
                "settings store {} is damaged ({}) and could not be moved aside ({}); "
                "progress is kept in memory only",
                path_, reason, error);
            ReleaseOwnership();
            access_ = Access::None;
            return;
        }
        Log::Error("settings store {} is damaged ({}); moved it to {} and started a fresh store",
                   path_, reason, aside);
        // No wait is needed: the lock was kept through the damage, so TakeOwnership returns at
        // once.
        result = TryOpenForWriting(false, reason);
    }
    // A result of NotWritable has already released the lock, and the call then does nothing; it
    // matters when the second try also reports damage.
    if (result != OpenResult::Ok) ReleaseOwnership();  // kept only to move a file aside
    if (result == OpenResult::Ok) {
        access_ = Access::Write;
        return;
    }
    // Kept apart from `reason`, so the warning tells why writing failed and not what happened
    // while reading.
    std::string readError;
    if (ReadOnly(readError)) {
        access_ = Access::Read;
        Log::Warn(
            "settings store {} can be read but not written ({}); its progress is played, and "
            "saved once the file can be written",
            path_, reason);
        return;
    }
    access_ = Access::None;
    Log::Error("settings store {} cannot be opened ({}); progress is kept in memory only", path_,
               reason);
}

// On failure access_ stays Read, so the caller can try again later. On success the file's current
// rows are loaded afresh, with their ids.
bool StoreFile::ReopenForWriting() {
    if (access_ == Access::Write) return true;
    if (access_ != Access::Read) return false;  // nothing was loaded to carry on from
    std::string reason;
    // Does not wait for another owner: the caller retries on its own schedule.
    OpenResult result = TryOpenForWriting(false, reason);
    if (result == OpenResult::Damaged) {
        std::string aside, error;
        if (!MoveAside(aside, error)) {
            ReleaseOwnership();
            return false;
        }
        Log::Error("settings store {} is damaged ({}); moved it to {} and started a fresh store",
                   path_, reason, aside);
        result = TryOpenForWriting(false, reason);
    }
    if (result != OpenResult::Ok) {
        ReleaseOwnership();
        return false;
    }
    access_ = Access::Write;
    Log::Info("settings store {} can be written again", path_);
    return true;
}

StoreFile::OpenResult StoreFile::TryOpenForWriting(bool waitForOwner, std::string& reason) {
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // shows below
    // Comes before SQLite touches the file, so a second copy neither checks nor changes it as a
    // writer.
    if (!TakeOwnership(waitForOwner, reason)) return OpenResult::NotWritable;

    // The reason arrives as a finished string because Close drops the connection that LastError
    // reads.
    const auto fail = [&](OpenResult result, std::string why) {
        reason = std::move(why);
        Close();
        if (result != OpenResult::Damaged) ReleaseOwnership();  // kept to move the file aside
        return result;
    };
    const auto failCode = [&](int code, std::string why) {
        return fail(IsDamage(code) ? OpenResult::Damaged : OpenResult::NotWritable, std::move(why));
    };

    const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
    // No mutex inside SQLite: the connection is used by one thread at a time. A failed open can
    // still leave a handle, which `fail` closes; when there is none, the message comes from the
    // code alone.
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
    if (rc != SQLITE_OK) return failCode(rc, db_ ? LastError() : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    // SQLite may open a file read-only although writing was asked for, and report success, so the
    // result has to be checked.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return fail(OpenResult::NotWritable, "the file is read-only");

    // Only reads until the file is known to be a sound store (or empty), so a file that is
    // moved aside is kept exactly as it was found.
    bool fresh = false;
    if (OpenResult checked = CheckSchema(fresh, reason); checked != OpenResult::Ok)
        return fail(checked, reason);

    std::string text;
    if ((rc = QueryText("PRAGMA journal_mode=WAL", text)) != SQLITE_ROW)
        return failCode(rc, LastError());
    // Where the mode cannot be changed SQLite reports the old one without an error, so the text
    // decides.
    if (text != "wal") return fail(OpenResult::NotWritable, "its journal mode stays " + text);
    // Every commit is synced: what returned survives a power cut, not only a kill.
    if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return failCode(rc, LastError());
    // A run killed before this leaves a database without a table, which the next run again takes
    // as fresh.
    if (fresh && (rc = Exec(std::string(kSchema).c_str())) != SQLITE_OK)
        return failCode(rc, LastError());
    // Also needed for writing: it fills ids_ and nextId_, which Write relies on.
    if (OpenResult loaded = LoadEntries(reason); loaded != OpenResult::Ok)
        return fail(loaded, reason);

    const auto prepare = [&](const char* sql, sqlite3_stmt*& out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
    };
    // IMMEDIATE takes the write lock at the start, so a busy database fails at BEGIN and not
    // halfway through the rows.
    if ((rc = prepare("BEGIN IMMEDIATE", begin_)) != SQLITE_OK ||
        (rc = prepare("COMMIT", commit_)) != SQLITE_OK ||
        (rc = prepare("ROLLBACK", rollback_)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM settings", clear_)) != SQLITE_OK) {
        return failCode(rc, LastError());
    }
    return OpenResult::Ok;
}

bool StoreFile::ReadOnly(std::string& reason) {
    // Ways to read the file, from the usual one down. Where the journal's shared-memory
    // index cannot be made (a read-only folder), SQLite cannot read the journal in place:
    // a copy of the file and its journal in the temporary folder is read instead. With no
    // journal beside it the file is read as it stands (immutable), which is then exact.
    enum class Way { Shared, Copy, Immutable };
    std::error_code ec;
    // An empty journal holds no commits, so it counts as none.
    const bool journalHolds =
        fs::exists(path_ + "-wal", ec) && fs::file_size(path_ + "-wal", ec) > 0;
    // With a journal the ways tried are Shared, then Copy; without one, Shared, then Immutable.
    for (Way way : {Way::Shared, Way::Copy, Way::Immutable}) {
        if (way == Way::Copy && !journalHolds) continue;
        if (way == Way::Immutable && journalHolds) continue;
        fs::path copyFolder;
        std::string name = path_;
        if (way == Way::Copy) {
            std::string pattern = (fs::temp_directory_path(ec) / "dunmorrow-store-XXXXXX").string();
            // mkdtemp replaces the X characters in place, so `pattern` then holds the folder's
            // real name.
            if (!mkdtemp(pattern.data())) continue;
            copyFolder = pattern;
            name = (copyFolder / "progress.db").string();
            fs::copy_file(path_, name, ec);
            // SQLite finds a journal by the database's name plus "-wal", so the copy has to be
            // named to match.
            if (!ec) fs::copy_file(path_ + "-wal", name + "-wal", ec);
            if (ec) {
                fs::remove_all(copyFolder, ec);
                continue;
            }
        } else if (way == Way::Immutable) {
            name = Uri(path_, "immutable=1");
        }
        // The copy is opened for writing because SQLite must build the journal's index beside it;
        // the player's own file is left alone.
        const int flags = (way == Way::Copy ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                          SQLITE_OPEN_NOMUTEX | (way == Way::Immutable ? SQLITE_OPEN_URI : 0);
        const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
        OpenResult result = OpenResult::NotWritable;
        if (sqlite3_open_v2(name.c_str(), &db_, flags, vfs) == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
            bool fresh = false;
            result = CheckSchema(fresh, reason);
            if (result == OpenResult::Ok && fresh) loaded_.clear();  // no table: no entries
            if (result == OpenResult::Ok && !fresh) result = LoadEntries(reason);
        } else {
            reason = db_ ? LastError() : "cannot open it";
        }
        // Each way ends by closing, also after a failed open: the entries are already in loaded_,
        // and the copy's folder must not be removed under an open connection.
        Close();
        if (!copyFolder.empty()) fs::remove_all(copyFolder, ec);
        if (result == OpenResult::Ok) return true;
        if (result == OpenResult::Damaged) return false;  // not this run's to move aside
    }
    return false;
}

// Sorts the file into fresh, sound or damaged using reads alone. An error such as a lock held
// elsewhere gives NotWritable, so a busy file is not moved aside as damaged.
StoreFile::OpenResult StoreFile::CheckSchema(bool& fresh, std::string& reason) {
    const auto codeResult = [&](int code) {
        reason = LastError();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::NotWritable;
    };
    std::string text;
    // A sound file answers with the single row "ok"; otherwise the rows describe problems, and the
    // first is enough for the log.
    int rc = QueryText("PRAGMA quick_check", text);
    if (rc != SQLITE_ROW) return codeResult(rc);
    std::replace(text.begin(), text.end(), '\n', ' ');  // one log line
    if (text != "ok") {
        reason = "integrity check: " + text;
        return OpenResult::Damaged;
    }

    sqlite3_stmt* schema = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &schema,
                            nullptr);
    if (rc != SQLITE_OK) return codeResult(rc);
    int rows = 0;
    bool ours = true;
    while ((rc = sqlite3_step(schema)) == SQLITE_ROW) {
        ++rows;
        const auto column = [&](int i) {
            // The sql column is null for indexes SQLite makes by itself. The view is valid only
            // until the next step, so it is compared at once.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(schema, i));
            return std::string_view(t ? t : "");
        };
        // The table's SQL must match kSchema to the character, so any change to that text makes
        // existing files count as damaged.
        ours = ours && column(0) == "table" && column(1) == "settings" && column(2) == "settings" &&
               column(3) == kSchema;
    }
    sqlite3_finalize(schema);
    if (rc != SQLITE_DONE) return codeResult(rc);
    // No rows means an empty database, one matching row is a store, and anything else is not.
    fresh = rows == 0;
    if (rows > 1 || !ours) {
        reason = "not a settings store: its schema is not the store's one table";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::LoadEntries(std::string& reason) {
    // Cleared first, since a reopened file is loaded again and ids from the earlier load may no
    // longer fit.
    loaded_.clear();
    ids_.clear();
    nextId_ = 1;
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT id, key, value FROM settings ORDER BY id", -1, &select,
                                nullptr);
    // A failed prepare skips the loop and is reported below, where finalizing a null statement
    // does nothing.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(select)) != SQLITE_ROW) break;
        const sqlite3_int64 id = sqlite3_column_int64(select, 0);
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        // Built with the byte length, so a key containing a null character is kept whole.
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        // Stays above every id seen: rows 1 and 4 make the next new key 5.
        nextId_ = std::max(nextId_, id + 1);
        // Noted before the value is examined, so writing a key whose value is ignored below
        // replaces its row and does not add a second.
        ids_[key] = id;  // in id order: of two rows of one key the later wins, now and later
        switch (sqlite3_column_type(select, 2)) {
            case SQLITE_INTEGER: {
                // Read at 64 bits to test the range: 3000000000 is above INT_MAX (2147483647) and
                // is ignored, not cut down to another number.
                const sqlite3_int64 v = sqlite3_column_int64(select, 2);
                if (v < INT_MIN || v > INT_MAX) {
                    Log::Warn("settings store {}: key '{}' holds {} beyond an int; ignored", path_,
                              key, v);
                    break;
                }
                loaded_.push_back({std::move(key), static_cast<int>(v)});
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                loaded_.push_back(
                    {std::move(key),
                     std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))});
                break;
            }
            default:
                Log::Warn(
                    "settings store {}: key '{}' holds neither an integer nor a text; ignored",
                    path_, key);
        }
    }
    sqlite3_finalize(select);
    if (rc == SQLITE_DONE) return OpenResult::Ok;
    reason = LastError();
    // After an error partway through, the rows read so far are dropped and not passed off as the
    // whole store.
    loaded_.clear();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::NotWritable;
}

bool StoreFile::TakeOwnership(bool wait, std::string& reason) {
    if (ownerLock_ >= 0) return true;
    // The lock is on a file of its own, so moving a damaged database aside leaves the lock in
    // force at the same path.
    const std::string lockPath = path_ + "-lock";
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and with it
    // the lock.
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file that cannot be written still serves, as flock works on a descriptor opened for
    // reading.
    if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot make its lock file " + lockPath + ": " + std::strerror(errno);
        return false;
    }
    const auto giveUp = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(wait ? options_.busyTimeoutMs : 0);
    // Polls without blocking, because a blocking flock has no time limit. Without `wait` the
    // deadline is already reached after the first failed try.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            reason = "cannot lock " + lockPath + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            reason = "another copy of the game has it open";
            close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ownerLock_ = fd;
    return true;
}

// May be called without the lock. The lock file stays on disk: if it were deleted, one copy could
// hold the old file while another locks a new one of the same name.
void StoreFile::ReleaseOwnership() {
    if (ownerLock_ < 0) return;
    flock(ownerLock_, LOCK_UN);
    close(ownerLock_);
    ownerLock_ = -1;
}

// Needs the connection closed and the lock held, which is how TryOpenForWriting leaves things when
// it reports damage.
bool StoreFile::MoveAside(std::string& aside, std::string& error) {
    const std::string stem = path_ + ".corrupt-" + Timestamp();
    aside = stem;
    std::error_code ec;
    // The time in the name is only to the second, so a taken name gets "-2", then "-3". The
    // journal's name is tested too, as it moves along under the same stem.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    // Returns before the journal is touched, so the damaged file and its journal stay together.
    if (ec) {
        error = ec.message();
        return false;
    }
    // The journal belongs to the damaged file: it must not be replayed into the fresh one.
    if (fs::exists(path_ + "-wal", ec)) fs::rename(path_ + "-wal", aside + "-wal", ec);
    // Takes effect if the rename of the journal failed: better to lose it than to leave it beside
    // the fresh file.
    fs::remove(path_ + "-wal", ec);
    // Only an index into the journal, which SQLite builds again when it needs it.
    fs::remove(path_ + "-shm", ec);
    return true;
}

// Can be called repeatedly and on a half-opened store, as finalizing null does nothing. Statements
// go first, because SQLite keeps a connection alive while any remain.
void StoreFile::Close() {
    for (sqlite3_stmt*& s : upserts_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Returns the step's code: SQLITE_ROW when `text` was filled, SQLITE_DONE when the statement gave
// no row.
int StoreFile::QueryText(const char* sql, std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        text = first ? first : "";
    }
    sqlite3_finalize(stmt);  // keeps the step's error for LastError
    return rc;
}

int StoreFile::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string StoreFile::LastError() const {
    return std::string(sqlite3_errmsg(db_)) + " (code " +
           std::to_string(sqlite3_extended_errcode(db_)) + ")";
}

sqlite3_stmt* StoreFile::Upsert(std::size_t rows) {
    // Statements are kept by row count and made on first use. One for 3 rows has 9 parameters. A
    // failed prepare leaves the slot null, so the next call tries again.
    sqlite3_stmt*& stmt = upserts_[rows];
    if (stmt) return stmt;
    // One statement for many rows: the per-row cost is what keeps a frame's commit close
    // to the cost of a single write.
    std::string sql = "INSERT OR REPLACE INTO settings(id, key, value) VALUES (?, ?, ?)";
    for (std::size_t i = 1; i < rows; ++i) sql += ", (?, ?, ?)";
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
        stmt = nullptr;
    }
    return stmt;
}

bool StoreFile::Run(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    // Reset at once, whatever the result, so the statement can run again and holds no lock; the
    // connection keeps the step's error for LastError.
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) return true;
    error = LastError();
    return false;
}

bool StoreFile::Write(std::span<const StoreEntry> writes, std::string& error) {
    for (std::size_t offset = 0; offset < writes.size();) {
        // Splits the writes into full statements and a rest: with a limit of n, 2n + 1 writes go
        // as n, n and 1.
        const std::size_t rows = std::min(kRowsPerStatement, writes.size() - offset);
        sqlite3_stmt* stmt = Upsert(rows);
        if (!stmt) {
            error = LastError();
            return false;
        }
        for (std::size_t i = 0; i < rows; ++i) {
            const StoreEntry& w = writes[offset + i];
            // A new key keeps its id even if this transaction fails: the id is simply unused.
            auto [at, fresh] = ids_.try_emplace(w.key, nextId_);
            if (fresh) ++nextId_;
            // SQLite numbers parameters from 1, three to a row: row 0 uses 1 to 3 and row 1 uses 4
            // to 6.
            const int param = static_cast<int>(3 * i + 1);
            // The table does not make keys unique, only ids. REPLACE overwrites a key's row solely
            // because the same id is bound each time.
            sqlite3_bind_int64(stmt, param, at->second);
            // SQLITE_STATIC means SQLite makes no copy, so the entry must stay unchanged until Run
            // below has stepped the statement.
            sqlite3_bind_text(stmt, param + 1, w.key.data(), static_cast<int>(w.key.size()),
                              SQLITE_STATIC);
            if (const int* v = std::get_if<int>(&w.value)) {
                sqlite3_bind_int(stmt, param + 2, *v);
            } else {
                const std::string& text = std::get<std::string>(w.value);
                sqlite3_bind_text(stmt, param + 2, text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            }
        }
        if (!Run(stmt, error)) return false;
        offset += rows;
    }
    return true;
}

bool StoreFile::Commit(std::span<const StoreEntry> writes) {
    if (!db_) return false;
    if (writes.empty()) return true;
    // Up to kRowsPerStatement rows are one statement, which is a transaction by itself.
    const bool explicitTransaction = writes.size() > kRowsPerStatement;
    std::string error;
    // Stops at the first step that fails, so `error` holds that step's message. Finish then ends a
    // transaction left open, also after a failed COMMIT.
    const bool ok = (!explicitTransaction || Run(begin_, error)) && Write(writes, error) &&
                    (!explicitTransaction || Run(commit_, error));
    return Finish(ok, writes.size(), error);
}

bool StoreFile::Replace(std::span<const StoreEntry> entries) {
    if (!db_) return false;
    // Saved because Write below gives out new ids from 1, which are wrong for the old rows if the
    // transaction fails.
    auto ids = ids_;
    const sqlite3_int64 nextId = nextId_;
    std::string error;
    // Deleting and rewriting share one transaction, so the file holds either the old rows or all
    // the new ones.
    bool ok = Run(begin_, error) && Run(clear_, error);
    if (ok) {
        ids_.clear();
        nextId_ = 1;
        ok = Write(entries, error) && Run(commit_, error);
    }
    if (!ok) {
        ids_ = std::move(ids);  // the rows stay as they were
        nextId_ = nextId;
    }
    return Finish(ok, entries.size(), error);
}

// The common end of Commit and Replace: it notes that something was written, for the VACUUM on
// closing, counts failures in a row, and leaves no transaction open.
bool StoreFile::Finish(bool ok, std::size_t writes, const std::string& error) {
    if (ok) {
        wroteThisRun_ = wroteThisRun_ || writes > 0;
        if (failedCommits_ > 0) {
            Log::Info("settings store {}: commits succeed again after {} failed", path_,
                      failedCommits_);
            failedCommits_ = 0;
        }
        return true;
    }
    // Zero means a transaction is still open. After some errors, a full disk for one, SQLite may
    // have rolled back by itself, and a further ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Run(rollback_, ignored);
    }
    // A full disk fails every attempt: one line per run of failures.
    if (failedCommits_++ == 0) {
        Log::Error(
            "settings store {}: could not commit {} writes ({}); they are kept and tried again "
            "(further failures are not logged until a commit succeeds)",
            path_, writes, error);
    }
    return false;
}

}  // namespace engine
