#include "game/core/Constants.h"

#include <functional>
#include <map>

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

namespace game {

bool Constants::FieldText(std::string_view field, std::string& text) {
    using Reader = std::function<std::string()>;
    auto b = [](const bool& v) {
        return Reader([&v] { return std::string(v ? "true" : "false"); });
    };
    auto i = [](const int& v) { return Reader([&v] { return std::to_string(v); }); };
    static const std::map<std::string, Reader, std::less<>> fields = {
        {"pickableItems",
         [] {
             std::string all;
             for (int n : pickableItems) all += (all.empty() ? "" : " ") + std::to_string(n);
             return all;
         }},
        {"gunsImagesArray",
         [] {
             std::string all;
             for (const auto& s : gunsImagesArray)
                 all += (all.empty() ? "" : " ") + (s.IsSet() ? s.name : "-");
             return all;
         }},
        {"selectedMode", i(selectedMode)},
        {"selectedChapter", i(selectedChapter)},
        {"frontDamage", b(frontDamage)},
        {"backDamage", b(backDamage)},
        {"leftDamage", b(leftDamage)},
        {"rightDamage", b(rightDamage)},
        {"allEnemiesDead", b(allEnemiesDead)},
        {"allTargetsDestroyed", b(allTargetsDestroyed)},
        {"allPickupsCollected", b(allPickupsCollected)},
        {"allHostagesSaved", b(allHostagesSaved)},
        {"targetsToDestroy", i(targetsToDestroy)},
        {"enemiesLeft", i(enemiesLeft)},
        {"hostagesLeft", i(hostagesLeft)},
        {"sceneToLoad", i(sceneToLoad)},
        {"chapterToLoad", i(chapterToLoad)},
        {"selectedLevel", i(selectedLevel)},
        {"currentWeapon", i(currentWeapon)},
        {"isLevelClear", b(isLevelClear)},
        {"isGameOver", b(isGameOver)},
        {"isGamePaused", b(isGamePaused)},
        {"firstTime", b(firstTime)},
        {"LS_BackButton", i(LS_BackButton)},
    };
    auto it = fields.find(field);
    if (it == fields.end()) return false;
    text = it->second();
    return true;
}

}  // namespace game
