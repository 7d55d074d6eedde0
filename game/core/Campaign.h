#pragma once
// Campaign: the missions of the campaign, one row each: the level map it is built from and
// the template that map becomes, its chapter, the cash its clear screen pays, the mission
// pickups it starts with and its briefing. The mode menu (mission buttons, locks, badges,
// briefing), the clear screen (bonus, next mission), the mission manager (level template,
// pickup preset), the shared game state (pickups at start) and the level templates read it,
// so a new mission is its map file in content/levels/maps and one row here. Constant data;
// readable from any scene.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace game {

struct CampaignMission {
    int number;                    // 1-based, the row's place in the table
    int chapter;                   // 1-4
    std::string_view map;          // level map file ("mission07.map")
    std::string_view level;        // the template built from it ("Levels/Mission07")
    int bonusCash;                 // paid by the clear screen
    int pickups;                   // mission pickups to collect at the start
    bool pickupsPreset;            // in a chapter that collects, the pickup objective starts met
    std::string_view description;  // the briefing; apostrophes are U+2019
};

class Campaign {
public:
    static constexpr int kChapters = 4;

    // clang-format off
    static constexpr std::array<CampaignMission, 20> kMissions = {{
        {1, 1, "mission01.map", "Levels/Mission01", 400, 0, false,
         "Hi commando! You have entered the enemy site. go get all enemy personnel."},
        {2, 1, "mission02.map", "Levels/Mission02", 450, 0, false,
         "Commando you have done astonishing job! Now move to the next military base and make "
         "your best headshots."},
        {3, 1, "mission03.map", "Levels/Mission03", 500, 0, false,
         "Nice job commander! Do you remember you tough training? Well, commando, now is the "
         "time to threshold of wiping out terrorists."},
        {4, 1, "mission04.map", "Levels/Mission04", 550, 0, false,
         "You proved yourself! We are giving you an opportunity of fighting in highly tough and "
         "challenging territory of terrorists. Do you job done!"},
        {5, 1, "mission05.map", "Levels/Mission05", 600, 0, false,
         "Commander you are highly motivated and trained but make you sure you want to do this "
         "dangerous mission. Be careful commander!"},
        {6, 2, "mission06.map", "Levels/Mission06", 650, 0, false,
         "Commando! This is highly covert mission to take down enemy. Military cannot afford "
         "your getting killed."},
        {7, 2, "mission07.map", "Levels/Mission07", 700, 0, false,
         "Well done! Commander you have proved yourself one-man army. Now eliminate the leftover "
         "highly advanced soldiers."},
        {8, 2, "mission08.map", "Levels/Mission08", 750, 0, false,
         "Enemy are equipped with advanced weaponry and highly advance visionary. Revise your "
         "training and make best of your headcounts."},
        {9, 2, "mission09.map", "Levels/Mission09", 800, 0, false,
         "Enemy are coming! You can abort mission and come back are be daring and do whatever "
         "it takes to come over these enemy."},
        {10, 2, "mission10.map", "Levels/Mission10", 850, 0, false,
         "Commander you did splendid job! Now there is task of getting into enemy\u2019s "
         "military base. But make sure now enemy is breathing there."},
        {11, 3, "mission11.map", "Levels/Mission11", 900, 1, false,
         "Soldier you are going into highly militarized territory of enemy who took hostages. "
         "Your mission is to save hostage and eliminate targets."},
        {12, 3, "mission12.map", "Levels/Mission12", 950, 1, false,
         "Brave! We have another challenging mission of saving innocent hostages. Go get them!"},
        {13, 3, "mission13.map", "Levels/Mission13", 1000, 2, false,
         "At deserted military base enemy has captured our soldiers. Your mission is to get "
         "them back alive or your mission is failed!!"},
        {14, 3, "mission14.map", "Levels/Mission14", 1050, 2, false,
         "Enemy has kidnaped our officers from military base. They took them in their "
         "territory. They are high in number and equipped with modern weaponry."},
        {15, 3, "mission15.map", "Levels/Mission15", 1100, 3, false,
         "Commander! Your experience of doing job all alone is applauded. We have offered you "
         "an impossible mission of surgical strike."},
        {16, 4, "mission16.map", "Levels/Mission16", 1150, 1, true,
         "Assassin! You assigned highly covert mission that conventional forces can\u2019t "
         "touch. Go get those thugs! Destroy all their military assets and save possible "
         "hostages"},
        {17, 4, "mission17.map", "Levels/Mission17", 1200, 1, false,
         "Commando assassin! We have heard terrorists are planning to attack. Well, you got to "
         "make sure of their military assets\u2019 destruction."},
        {18, 4, "mission18.map", "Levels/Mission18", 1250, 2, false,
         "You have done marvelous job! Now quite a challenging mission of assassinating the "
         "terrorists, demolishing their safe havens and save hostages!"},
        {19, 4, "mission19.map", "Levels/Mission19", 1300, 2, false,
         "It\u2019s time to fight terrorists in their safe havens. Safe havens are highly "
         "guarded with special forces. Eliminate these forces and demolish them all!"},
        {20, 4, "mission20.map", "Levels/Mission20", 1350, 3, false,
         "Mission of thrashing! No mercy! Eliminate every single enemy\u2019s soldier and "
         "abolish their havens."},
    }};
    // clang-format on

    static constexpr int kMissionCount = static_cast<int>(kMissions.size());

    // The row of mission `number`; none outside 1 to kMissionCount.
    static constexpr const CampaignMission* Mission(int number) {
        return number >= 1 && number <= kMissionCount
                   ? &kMissions[static_cast<std::size_t>(number - 1)]
                   : nullptr;
    }
    // Chapter of mission `number`; 0 for no mission.
    static constexpr int ChapterOf(int number) {
        const CampaignMission* row = Mission(number);
        return row ? row->chapter : 0;
    }
    // First and last mission of chapter `k`; 0 when it has none.
    static constexpr int FirstOf(int chapter) {
        for (const CampaignMission& row : kMissions)
            if (row.chapter == chapter) return row.number;
        return 0;
    }
    static constexpr int LastOf(int chapter) {
        int last = 0;
        for (const CampaignMission& row : kMissions)
            if (row.chapter == chapter) last = row.number;
        return last;
    }

    // One column of the table, mission n at index n - 1: Column<&CampaignMission::bonusCash>().
    template <auto Field>
    static constexpr auto Column() {
        using Value = std::remove_cvref_t<decltype(kMissions[0].*Field)>;
        std::array<Value, kMissions.size()> column{};
        for (std::size_t i = 0; i < kMissions.size(); ++i) column[i] = kMissions[i].*Field;
        return column;
    }

    // Rows in mission order, chapters in order and each chapter's missions together: the
    // menu lays a chapter's buttons out from its first to its last mission.
    static constexpr bool RowsInOrder() {
        for (std::size_t i = 0; i < kMissions.size(); ++i) {
            const CampaignMission& row = kMissions[i];
            if (row.number != static_cast<int>(i) + 1) return false;
            if (row.chapter < 1 || row.chapter > kChapters) return false;
            if (i > 0 && row.chapter < kMissions[i - 1].chapter) return false;
        }
        return true;
    }
};

static_assert(Campaign::RowsInOrder(), "campaign rows out of order");

}  // namespace game
