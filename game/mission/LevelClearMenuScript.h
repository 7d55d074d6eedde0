#pragma once
// LevelClearMenuScript: the clear screen ("Menus/LevelClearMenu", root tagged
// "ClearMenu"), opened by the mission manager when a mission is cleared. Before its first
// frame it unlocks the next mission (only when the cleared one was the newest unlocked)
// and, in mission mode, pays the mission's bonus and shows it. Restart replays the same
// mission, Menu returns to the menu scene after its loading panel showed for 2 seconds,
// Next plays the next mission. Bonus and chapters come from the campaign table. After the last
// mission there is none: Next is hidden. The story scene's clear unlocks nothing and has no
// next mission either.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/core/Campaign.h"

namespace engine {
class Text;
}

namespace game {

class LevelClearMenuScript : public engine::Component {
public:
    engine::Handle<engine::Text> bonusCashText;
    engine::Handle<engine::SceneObject> loadingPanel;
    engine::Handle<engine::SceneObject> nextButton;  // hidden after the last mission

    static constexpr double kMenuLoadingSeconds = 2.0;
    static constexpr int kLastMission = Campaign::kMissionCount;
    static constexpr int kStoryScene = 3;

    void Start() override;

    void Restart();
    void Menu();
    void Next();
};

}  // namespace game
