#include "game/core/Constants.h"

namespace game {

void Constants::ResetForNewRun() {
    pickableItems = kPickableItemsAtStart;
    gunsImagesArray = {};
    selectedMode = 0;
    selectedChapter = 0;
    frontDamage = backDamage = leftDamage = rightDamage = false;
    allEnemiesDead = allTargetsDestroyed = allPickupsCollected = allHostagesSaved = false;
    targetsToDestroy = 0;
    enemiesLeft = 0;
    hostagesLeft = 0;
    sceneToLoad = 0;
    chapterToLoad = 0;
    selectedLevel = 0;
    currentWeapon = 0;
    isLevelClear = false;
    isGameOver = false;
    isGamePaused = false;
    firstTime = false;
    LS_BackButton = 0;
}

}  // namespace game
