#pragma once
// StoreAudit: what the long-run tools check a store file for, read with a connection of
// its own (nothing is repaired or moved): that it is sound (SQLite's integrity check, the
// store's one table) and that its progress agrees with itself when it was played only by
// clearing the newest open mission and buying guns in the armory: the cash is the first
// run's 3000, plus every cleared mission's bonus, less the price of every gun bought; no
// more missions are open than were cleared; the first gun is owned once the armory ran.
#include <string>

namespace tools {

class StoreAudit {
public:
    struct Result {
        bool sound = false;
        bool consistent = false;
        std::string why;     // what is wrong, when something is
        int cleared = 0;     // missions cleared ("UnlockedLevels")
        int gunsBought = 0;  // guns owned beyond the first
        int cash = 0;
    };

    static Result Check(const std::string& path);
};

}  // namespace tools
