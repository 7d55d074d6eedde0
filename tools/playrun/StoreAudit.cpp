/*
 * Audits a store file in two stages: SQLite's own integrity check and a read of the settings table
 * into a map, then arithmetic on that map alone. The connection is closed between the two, so the
 * later comparisons hold nothing open. Each early return closes the handle first, and the result
 * starts as neither sound nor consistent, so a path has to earn both flags.
 */
#include "tools/playrun/StoreAudit.h"

#include <sqlite3.h>

#include <map>

#include "content/guns/GunTable.h"
#include "game/core/Campaign.h"
#include "game/core/ProgressKeys.h"

namespace tools {

namespace {

constexpr int kFirstRunCash = 3000;

}  // namespace

StoreAudit::Result StoreAudit::Check(const std::string& path) {
    Result r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        r.why = "cannot open: " + std::string(db ? sqlite3_errmsg(db) : "no memory");
        // SQLite usually hands back a handle even when the open fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return r;
    }
    const auto close = [&] { sqlite3_close(db); };
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        // An empty verdict means the check gave no row, so the connection's error text stands in;
        // it must be read before close().
        r.why = "integrity check: " + (verdict.empty() ? std::string(sqlite3_errmsg(db)) : verdict);
        close();
        return r;
    }

    std::map<std::string, long long> ints;
    sqlite3_stmt* rows = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY id", -1, &rows, nullptr);
    if (rc != SQLITE_OK) {
        // A store the game never opened has no table yet: nothing to disagree.
        const bool empty =
            std::string(sqlite3_errmsg(db)).find("no such table") != std::string::npos;
        r.sound = r.consistent = empty;
        if (!empty) r.why = sqlite3_errmsg(db);
        close();
        return r;
    }
    // Rows come in id order, so a repeated key keeps its last integer value. Values of other types
    // are skipped and later read as 0.
    while (sqlite3_step(rows) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 1) == SQLITE_INTEGER)
            ints[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
                sqlite3_column_int64(rows, 1);
    }
    sqlite3_finalize(rows);
    close();
    r.sound = true;

    const auto get = [&](const std::string& key) {
        auto it = ints.find(key);
        return it == ints.end() ? 0LL : it->second;
    };
    r.cleared = static_cast<int>(get(std::string(game::ProgressKeys::UnlockedLevels)));
    r.cash = static_cast<int>(get(std::string(game::ProgressKeys::TotalCash)));
    // get() returns 0 for a missing key as well as a stored 0, so presence is tested separately.
    const bool seeded = ints.count(std::string(game::ProgressKeys::TotalCash)) > 0;

    // For example, two missions with bonuses of 500 and 700 and one gun priced 1200 give 3000 +
    // 500 + 700 - 1200 = 3000.
    long long expected = kFirstRunCash;
    for (int m = 1; m <= r.cleared; ++m) {
        const game::CampaignMission* mission = game::Campaign::Mission(m);
        expected += mission ? mission->bonusCash : 0;
    }
    const auto& guns = content::GunTable::Guns();
    // The index in the gun table is also the number in the lock key; free guns neither count as
    // bought nor change the sum.
    for (std::size_t i = 0; i < guns.size(); ++i) {
        if (get(game::ProgressKeys::PlayerLock(static_cast<int>(i))) != 1 || guns[i].price == 0)
            continue;
        ++r.gunsBought;
        expected -= guns[i].price;
    }
    const long long current = get(std::string(game::ProgressKeys::CurrentLevel));
    if (!seeded) {
        r.consistent = r.cleared == 0 && r.gunsBought == 0;
        if (!r.consistent) r.why = "progress without the first run's cash";
    } else if (r.cash != expected) {
        r.why = "cash " + std::to_string(r.cash) + ", but " + std::to_string(r.cleared) +
                " missions cleared and " + std::to_string(r.gunsBought) + " guns bought make " +
                std::to_string(expected);
    } else if (r.cleared < 0 || r.cleared > 19 || current > r.cleared + 1) {
        // With 3 cleared, mission 4 may be chosen but 5 may not; a missing choice reads as 0 and
        // passes.
        r.why = "mission " + std::to_string(current) + " chosen with " + std::to_string(r.cleared) +
                " cleared";
    } else {
        r.consistent = true;
    }
    return r;
}

}  // namespace tools
