/*
 * Settles a cleared mission in the stored progress as the screen starts, then leaves three button
 * actions to choose what loads. The store holds unlocks and cash, while the shared constants say
 * which mode and mission was just played. Start reads those constants as the finished mission left
 * them; Menu and Next then overwrite them for the scene to come.
 */
#include "game/mission/LevelClearMenuScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/mission/SceneLoads.h"

namespace game {

void LevelClearMenuScript::Start() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    engine::Log::Error("Current Level  {}", store.GetInt(ProgressKeys::CurrentLevel, 0));
    engine::Log::Error("Unlockedd Level  {}", store.GetInt(ProgressKeys::UnlockedLevels, 0));

    // Only clearing the newest unlocked mission opens the next one; the story, which is no
    // mission of the campaign, opens none.
    const bool story = Constants::sceneToLoad == kStoryScene;
    if (!story && store.GetInt(ProgressKeys::UnlockedLevels, 0) <
                      store.GetInt(ProgressKeys::CurrentLevel, 0)) {
        // Both values rise together: 3 unlocked with 4 current becomes 4 and 5, while 4 with 4
        // changes nothing.
        store.SetInt(ProgressKeys::UnlockedLevels,
                     store.GetInt(ProgressKeys::UnlockedLevels, 0) + 1);
        store.SetInt(ProgressKeys::CurrentLevel, store.GetInt(ProgressKeys::CurrentLevel, 0) + 1);
    }

    if (Constants::sceneToLoad == 1) {
        const int mission = Constants::selectedLevel;
        if (const CampaignMission* row = Campaign::Mission(mission)) {
            const int bonus = row->bonusCash;
            store.SetInt(ProgressKeys::TotalCash, store.GetInt(ProgressKeys::TotalCash, 0) + bonus);
            if (engine::Text* text = bonusCashText.Get()) text->SetText(std::to_string(bonus));
        } else {
            engine::Log::Warn("clear screen {}: no bonus for mission {}", Object().Path(), mission);
        }
    }
    // Next refuses the last mission on its own as well, should it be called while the button is
    // hidden.
    if ((story || Constants::selectedLevel >= kLastMission) && nextButton)
        nextButton->SetActive(false);
}

void LevelClearMenuScript::Restart() {
    // The shared constants stay untouched, so the mission selected before is still the selected
    // one.
    GetWorld().Destroy(GetWorld().FindWithTag("ClearMenu"));
    GetWorld().Instantiate("Menus/Loading");
}

void LevelClearMenuScript::Menu() {
    StartRoutine(SceneLoads::MenuBehindPanel(*this, loadingPanel, kMenuLoadingSeconds));
    Constants::sceneToLoad = 0;
    Constants::firstTime = false;
}

void LevelClearMenuScript::Next() {
    if (Constants::selectedLevel >= kLastMission) {
        engine::Log::Warn("clear screen {}: mission {} is the last; no next mission",
                          Object().Path(), Constants::selectedLevel);
        return;
    }
    Constants::sceneToLoad = 1;
    Constants::firstTime = true;
    // Raised before the chapter lookup, which has to see the new mission: after mission 1 it asks
    // for the chapter of 2.
    Constants::selectedLevel += 1;
    Constants::chapterToLoad = Campaign::ChapterOf(Constants::selectedLevel);
    SceneLoads::LoadBehindLoader(*this, "Chapters");
}

}  // namespace game
