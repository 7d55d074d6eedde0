#pragma once
// LevelSelectionListener: the mode menu ("Menus/ModeSelectionMenu", root tagged
// "ModeMenu"), where the player picks the campaign or survival, a chapter and an unlocked
// mission, and starts play. Its choices go to the shared game state (Constants) and the
// "CurrentLevel" key; the mission scene's manager reads them. Before its first frame it
// shows the cash, hands the HUD its gun pictures, settles the mission progress keys and
// lifts the locks of the open missions. Its operations are bound to the menu's buttons; a
// tap on a locked mission changes nothing but says in `lockedDialog` what opens it.
// Scene loads go through `loader` after the loading panel has shown for 1.5 seconds.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/core/Campaign.h"

namespace engine {
class Text;
}
namespace framework {
class LoadingScreenLoader;
}

namespace game {

class LevelSelectionListener : public engine::Component {
public:
    static inline engine::Handle<LevelSelectionListener> Instance;
    engine::Handle<engine::SceneObject> chapterSelectionSub;
    engine::Handle<engine::SceneObject> modeSelectionPanel;
    engine::Handle<engine::SceneObject> ChaptersPanel;  // tagged "ChaptersMenu"
    engine::Handle<engine::SceneObject> currentPanel;   // the open chapter's mission panel
    std::array<engine::Handle<engine::SceneObject>, Campaign::kChapters> Chapters;   // missions
    std::array<engine::Handle<engine::SceneObject>, Campaign::kChapters> completed;  // badges
    std::vector<engine::Sprite> weaponsImgesArray;  // at most 11: the HUD's gun pictures
    std::vector<engine::Sprite> realWeaponsImges;   // gun number n at n - 1
    std::vector<std::string> realWeaponsNames;      // gun number n at n - 1
    engine::Handle<engine::Text> totalCash;
    static inline engine::Handle<engine::SceneObject> highlighter;  // nothing uses it
    engine::Handle<engine::SceneObject> MissionsPanel;
    engine::Handle<engine::SceneObject> ModeDescriptionPanel;
    engine::Handle<engine::SceneObject> ChaptersDescriptionPanel;
    std::array<engine::Handle<engine::SceneObject>, Campaign::kMissionCount> lockArray;  // buttons
    engine::Handle<engine::SceneObject> modeDemoText;
    engine::Handle<engine::SceneObject> chaptersDemoText;
    engine::Handle<engine::SceneObject> loadingPanel;
    engine::Handle<framework::LoadingScreenLoader> loader;
    // A message panel (its first text says it): why a tapped mission is still locked.
    engine::Handle<engine::SceneObject> lockedDialog;

    static constexpr double kLoadingPanelSeconds = 1.5;
    static constexpr double kMessageSeconds = 2.0;
    // "UnlockedLevels" is kept at most here: all missions but the last cleared in order.
    static constexpr int kMostUnlocked = Campaign::kMissionCount - 1;

    void Start() override;

    void SelectMode(int modeNo);
    void SelectChapter(int chapNo);
    void SelectLevel(int lvlNo);
    void ShowModessDesPanel();
    void ShowChaptersDesPanel();
    void ShowMissionsPanel();
    void InitializeMode();
    void InitializeChap();
    void InitializeMission();
    void CloseMissionsPanel();
    void BacktoChapterSelection();
    void BacktoModeSelectionfromChapter();
    void BacktoModeSelectionfromStory();
    void BacktoMainMenu();
    void StoyLoad();
    void UpdateCashStatus();

    // What must be cleared before locked mission `lvlNo` opens, with `unlocked` missions
    // cleared: "Clear Mission 3 First", "Clear Missions 3 to 5 First".
    static std::string LockedReason(int lvlNo, int unlocked);

private:
    engine::Routine ShowLockedReason(std::string reason);
    engine::Routine LoadSceneAfterPanel(std::string sceneName);
};

}  // namespace game
