#include "engine/platform/StoreFile.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

StoreFile::StoreFile(std::string path) : path_(std::move(path)) {
    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Damaged) {
        std::string aside, error;
        if (!MoveAside(aside, error)) {
            Log::Error(
                "settings store {} is damaged ({}) and could not be moved aside ({}); "
                "progress is kept in memory only",
                path_, reason, error);
            return;
        }
        Log::Error("settings store {} is damaged ({}); moved it to {} and started a fresh store",
                   path_, reason, aside);
        result = TryOpen(reason);
    }
    if (result != OpenResult::Ok) {
        Log::Error("settings store {} cannot be opened ({}); progress is kept in memory only",
                   path_, reason);
    }
}

StoreFile::~StoreFile() {
    Close();
}

StoreFile::OpenResult StoreFile::TryOpen(std::string& reason) {
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // shows at open

    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? LastError() : sqlite3_errstr(rc);
        Close();
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);

    const auto fail = [&](int code, std::string why) {
        reason = std::move(why);
        Close();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    // Exclusive before the first read: no shared-memory index, no lock calls per commit.
    if ((rc = Exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc, LastError());

    // Only reads until the file is known to be a sound store (or empty), so a file that is
    // moved aside is kept exactly as it was found.
    std::string text;
    if ((rc = QueryText("PRAGMA quick_check", text)) != SQLITE_ROW) return fail(rc, LastError());
    std::replace(text.begin(), text.end(), '\n', ' ');  // one log line
    if (text != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + text);
    rc = QueryText(
        "SELECT (SELECT count(*) FROM sqlite_schema WHERE name = 'settings') || ' ' || "
        "(SELECT count(*) FROM sqlite_schema)",
        text);
    if (rc != SQLITE_ROW) return fail(rc, LastError());
    const bool fresh = text == "0 0";
    if (!fresh && text.starts_with("0 ")) {
        return fail(SQLITE_NOTADB, "not a settings store: it holds other tables");
    }
    if (!fresh) {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT id, key, value FROM settings", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) return fail(SQLITE_NOTADB, "not a settings store: " + LastError());
    }

    // WAL keeps every commit atomic; with synchronous=NORMAL a commit costs no disk sync
    // and survives a crash of the process (only a power cut can undo the last commits,
    // and Checkpoint syncs them).
    if ((rc = QueryText("PRAGMA journal_mode=WAL", text)) != SQLITE_ROW)
        return fail(rc, LastError());
    if (text != "wal") return fail(SQLITE_CANTOPEN, "journal mode stays " + text);
    if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, LastError());

    // Rows are found by an id the store gives each key, not by the key text: a commit then
    // replaces rows by integer, which keeps a frame's many rows close to the cost of one.
    // Keys are unique because only this class writes the table.
    rc = Exec(
        "CREATE TABLE IF NOT EXISTS settings(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value)");
    if (rc != SQLITE_OK) return fail(rc, LastError());

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT id, key, value FROM settings ORDER BY id", -1, &select,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc, LastError());
    loaded_.clear();
    ids_.clear();
    nextId_ = 1;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(select, 0);
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        nextId_ = std::max(nextId_, id + 1);
        ids_[key] = id;  // in id order: of two rows of one key the later wins, now and later
        switch (sqlite3_column_type(select, 2)) {
            case SQLITE_INTEGER: {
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
    if (rc != SQLITE_DONE) {
        std::string why = LastError();
        sqlite3_finalize(select);
        loaded_.clear();
        return fail(rc, why);
    }
    sqlite3_finalize(select);

    const auto prepare = [&](const char* sql, sqlite3_stmt*& out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr);
    };
    if ((rc = prepare("BEGIN", begin_)) != SQLITE_OK ||
        (rc = prepare("COMMIT", commit_)) != SQLITE_OK ||
        (rc = prepare("ROLLBACK", rollback_)) != SQLITE_OK) {
        return fail(rc, LastError());
    }
    return OpenResult::Ok;
}

bool StoreFile::MoveAside(std::string& aside, std::string& error) {
    const std::string stem = path_ + ".corrupt-" + Timestamp();
    aside = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The journal belongs to the damaged file: it must not be replayed into the fresh one.
    if (fs::exists(path_ + "-wal", ec)) fs::rename(path_ + "-wal", aside + "-wal", ec);
    fs::remove(path_ + "-wal", ec);
    fs::remove(path_ + "-shm", ec);
    return true;
}

void StoreFile::Close() {
    for (sqlite3_stmt*& s : upserts_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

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

bool StoreFile::Commit(std::span<const StoreEntry> writes) {
    if (!db_) return false;
    if (writes.empty()) return true;
    // Up to kRowsPerStatement rows are one statement, which is a transaction by itself.
    const bool explicitTransaction = writes.size() > kRowsPerStatement;
    const auto run = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc;
    };

    std::string error;
    if (explicitTransaction && run(begin_) != SQLITE_DONE) error = LastError();
    for (std::size_t offset = 0; error.empty() && offset < writes.size();) {
        const std::size_t rows = std::min(kRowsPerStatement, writes.size() - offset);
        sqlite3_stmt* stmt = Upsert(rows);
        if (!stmt) {
            error = LastError();
            break;
        }
        for (std::size_t i = 0; i < rows; ++i) {
            const StoreEntry& w = writes[offset + i];
            // A new key keeps its id even if this transaction fails: the id is simply unused.
            auto [at, fresh] = ids_.try_emplace(w.key, nextId_);
            if (fresh) ++nextId_;
            const int param = static_cast<int>(3 * i + 1);
            sqlite3_bind_int64(stmt, param, at->second);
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
        if (sqlite3_step(stmt) != SQLITE_DONE) error = LastError();
        sqlite3_reset(stmt);
        offset += rows;
    }
    if (error.empty() && explicitTransaction && run(commit_) != SQLITE_DONE) error = LastError();
    if (error.empty()) {
        if (failedCommits_ > 0) {
            Log::Info("settings store {}: commits succeed again after {} failed", path_,
                      failedCommits_);
            failedCommits_ = 0;
        }
        return true;
    }

    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    // A full disk fails every frame: one line per run of failures.
    if (failedCommits_++ == 0) {
        Log::Error(
            "settings store {}: could not commit {} writes ({}); they stay in memory for this "
            "run (further failures are not logged until a commit succeeds)",
            path_, writes.size(), error);
    }
    return false;
}

bool StoreFile::Checkpoint() {
    if (!db_) return false;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        Log::Error("settings store {}: could not write the journal into the file ({})", path_,
                   LastError());
        return false;
    }
    return true;
}

}  // namespace engine
