#pragma once
// Constants: the one class-wide record of the running game. Initialised once per run of
// the app and kept across scene loads; lost when the app exits (what must outlive it is in
// the progress store). Screens and mission logic talk through it: the selection screens
// write what to play, the objective drivers lower the counters and set the flags, the
// weapon set and the HUD exchange the weapon in hand, enemy projectiles say from which
// side the player was hit. Fields are read and written directly; all on the main thread.
#include <array>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "game/core/Campaign.h"

namespace game {

class Constants {
public:
    // Each mission's pickups at its start, from the campaign table.
    static constexpr std::array<int, Campaign::kMissionCount> kPickableItemsAtStart =
        Campaign::Column<&CampaignMission::pickups>();

    // Mission pickups still to collect in mission n, at index n - 1.
    static inline std::array<int, Campaign::kMissionCount> pickableItems = kPickableItemsAtStart;
    // HUD picture of gun number n at index n - 1; empty slots show no picture.
    static inline std::array<engine::Sprite, 11> gunsImagesArray{};
    static inline int selectedMode = 0;     // 1 campaign, 2 survival, 3 story
    static inline int selectedChapter = 0;  // 1-4
    static inline bool frontDamage = false;
    static inline bool backDamage = false;
    static inline bool leftDamage = false;
    static inline bool rightDamage = false;
    static inline bool allEnemiesDead = false;
    static inline bool allTargetsDestroyed = false;
    static inline bool allPickupsCollected = false;
    static inline bool allHostagesSaved = false;
    static inline int targetsToDestroy = 0;
    static inline int enemiesLeft = 0;  // may go below zero: a rescue takes 102
    static inline int hostagesLeft = 0;
    // Build index of the scene being played, and the mode test everywhere:
    // 0 menus, 1 campaign rules, 2 survival rules, 3 story.
    static inline int sceneToLoad = 0;
    static inline int chapterToLoad = 0;
    static inline int selectedLevel = 0;  // mission 1-20
    // Index in the player's weapon order of the weapon in hand: gun n at n, grenade 12.
    static inline int currentWeapon = 0;
    static inline bool isLevelClear = false;
    static inline bool isGameOver = false;
    static inline bool isGamePaused = false;
    static inline bool firstTime = false;  // start-up opens the mode menu
    static inline int LS_BackButton = 0;

    // Every field back to its value at app start: what a fresh run of the app sees.
    static void ResetForNewRun();
    // The value of the field named `field` as text ("true", "3", "0 0 1 ..."), for the
    // scenario runner; false when there is no such field.
    static bool FieldText(std::string_view field, std::string& text);
};

}  // namespace game
