#pragma once
// Constants: the one class-wide record of the running game. Initialised once per run of
// the app and kept across scene loads; lost when the app exits (what must outlive it is in
// the progress store). Screens and mission logic talk through it: the selection screens
// write what to play, the objective drivers lower the counters and set the flags, the
// weapon set and the HUD exchange the weapon in hand, enemy projectiles say from which
// side the player was hit. Fields are read and written directly; all on the main thread.
// The fields are written once, in DM_CONSTANTS_FIELDS: their declarations, ResetForNewRun
// and FieldText are all made from that list, so none can be left out of one of them.
#include <array>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "game/core/Campaign.h"

namespace game {

class Constants {
public:
    using PickableItems = std::array<int, Campaign::kMissionCount>;
    using GunPictures = std::array<engine::Sprite, 11>;

    // Each mission's pickups at its start, from the campaign table.
    static constexpr PickableItems kPickableItemsAtStart =
        Campaign::Column<&CampaignMission::pickups>();

// The fields in declaration order: X(name, type, value at app start).
// clang-format off
#define DM_CONSTANTS_FIELDS(X)                                                              \
    /* Mission pickups still to collect in mission n, at index n - 1. */                    \
    X(pickableItems, PickableItems, kPickableItemsAtStart)                                  \
    /* HUD picture of gun number n at index n - 1; empty slots show no picture. */          \
    X(gunsImagesArray, GunPictures, {})                                                     \
    X(selectedMode, int, 0)    /* 1 campaign, 2 survival, 3 story */                        \
    X(selectedChapter, int, 0) /* 1-4 */                                                    \
    X(frontDamage, bool, false)                                                             \
    X(backDamage, bool, false)                                                              \
    X(leftDamage, bool, false)                                                              \
    X(rightDamage, bool, false)                                                             \
    X(allEnemiesDead, bool, false)                                                          \
    X(allTargetsDestroyed, bool, false)                                                     \
    X(allPickupsCollected, bool, false)                                                     \
    X(allHostagesSaved, bool, false)                                                        \
    X(targetsToDestroy, int, 0)                                                             \
    X(enemiesLeft, int, 0) /* may go below zero: a rescue takes 102 */                      \
    X(hostagesLeft, int, 0)                                                                 \
    /* Build index of the scene being played, and the mode test everywhere:             */ \
    /* 0 menus, 1 campaign rules, 2 survival rules, 3 story.                              */ \
    X(sceneToLoad, int, 0)                                                                  \
    X(chapterToLoad, int, 0)                                                                \
    X(selectedLevel, int, 0) /* mission 1-20 */                                             \
    /* Index in the player's weapon order of the weapon in hand: gun n at n, grenade 12. */ \
    X(currentWeapon, int, 0)                                                                \
    X(isLevelClear, bool, false)                                                            \
    X(isGameOver, bool, false)                                                              \
    X(isGamePaused, bool, false)                                                            \
    X(firstTime, bool, false) /* start-up opens the mode menu */                            \
    X(LS_BackButton, int, 0)
    // clang-format on

#define DM_CONSTANTS_DECLARE(name, type, start) static inline type name = start;
    DM_CONSTANTS_FIELDS(DM_CONSTANTS_DECLARE)
#undef DM_CONSTANTS_DECLARE

    // Every field back to its value at app start: what a fresh run of the app sees.
    static void ResetForNewRun();
    // The value of the field named `field` as text ("true", "3", "0 0 1 ..."), for the
    // scenario runner; false when there is no such field.
    static bool FieldText(std::string_view field, std::string& text);
};

}  // namespace game
