/*
 * Leads the player from mode to chapter to mission and then loads the scene. The Select methods
 * record a choice and open its description, and the Initialize methods act on it: the next panel,
 * or a scene through LoadSceneAfterPanel. Choices are handed on through Constants, and the mission
 * also through the progress store. UnlockedLevels counts the missions cleared in a row, so mission
 * n is open while n is at most that count plus one.
 */
#include "game/frontend/LevelSelectionListener.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/services/LoadingScreenLoader.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"
#include "game/frontend/ChaptersDescriptionScript.h"
#include "game/frontend/MissionsPanelScript.h"
#include "game/frontend/ModeDescription.h"

namespace game {

namespace {

// An empty handle is skipped, so callers can pass panels that were not set or are already
// destroyed.
void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Shown(const engine::Handle<engine::SceneObject>& object) {
    return object && object->ActiveSelf();
}

}  // namespace

void LevelSelectionListener::Start() {
    Instance = this;
    engine::SettingsStore& store = ProgressStore::Of(*this);
    UpdateCashStatus();

    // The two arrays may differ in length, so only the part they share is copied and further
    // shared entries keep their pictures.
    const std::size_t pictures =
        std::min(weaponsImgesArray.size(), Constants::gunsImagesArray.size());
    for (std::size_t i = 0; i < pictures; ++i) Constants::gunsImagesArray[i] = weaponsImgesArray[i];

    // 0 stands for no mission stored yet. Mission 1 is then written to the store as well, so that
    // it agrees with Constants.
    const int currentLevel = store.GetInt(ProgressKeys::CurrentLevel, 0);
    if (currentLevel != 0) {
        Constants::selectedLevel = currentLevel;
    } else {
        store.SetInt(ProgressKeys::CurrentLevel, 1);
        Constants::selectedLevel = 1;
    }
    // At most all but the last mission cleared in a row are counted, so at most every
    // mission is open.
    if (store.GetInt(ProgressKeys::UnlockedLevels, 0) >= kMostUnlocked + 1)
        store.SetInt(ProgressKeys::UnlockedLevels, kMostUnlocked);

    // The bound is inclusive because the mission after the last cleared one is open too: a count
    // of 3 unlocks indices 0 to 3, missions 1 to 4.
    for (int i = 0; i <= store.GetInt(ProgressKeys::UnlockedLevels, 0); ++i) {
        if (i < 0 || i >= static_cast<int>(lockArray.size())) break;
        engine::SceneObject* button = lockArray[static_cast<std::size_t>(i)].Get();
        // The lock icon is taken to be the button's first child, so putting another child before
        // it would hide the wrong object.
        if (!button || button->Children().empty()) {
            engine::Log::Warn("mode menu {}: mission button {} has no lock icon", Object().Path(),
                              i + 1);
            continue;
        }
        button->Children().front()->SetActive(false);
    }
}

void LevelSelectionListener::SelectMode(int modeNo) {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    // Set before the panel is shown, because the description is looked up from this choice when
    // the panel refreshes.
    Constants::selectedMode = modeNo;
    ShowModessDesPanel();
}

void LevelSelectionListener::ShowModessDesPanel() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    if (Shown(modeDemoText)) SetShown(modeDemoText, false);
    // Activating a panel that is already active would not enable it again, so an open one is
    // refreshed directly. The same branch serves when the panel handle is empty.
    if (ModeDescriptionPanel && !ModeDescriptionPanel->ActiveSelf()) {
        ModeDescriptionPanel->SetActive(true);  // its enable refreshes it
    } else if (ModeDescription* panel = ModeDescription::Instance.Get()) {
        panel->Refresh();
    }
}

void LevelSelectionListener::InitializeMode() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    engine::Log::Info("levels unlocked {}", store.GetInt(ProgressKeys::UnlockedLevels, 0));
    AudioManager::PlaySound(SoundNames::ButtonClick);
    // Mode 1 goes on to the chapters within this menu, while mode 2 loads its scene straight away.
    // Another number changes nothing.
    if (Constants::selectedMode == 1) {
        Constants::sceneToLoad = 1;
        SetShown(ChaptersPanel, true);
        // A chapter's badge shows once all its missions are cleared (one fewer for the last:
        // the count stops there).
        for (std::size_t k = 0; k < completed.size(); ++k) {
            const int clearedFor =
                std::min(Campaign::LastOf(static_cast<int>(k) + 1), kMostUnlocked);
            SetShown(completed[k], store.GetInt(ProgressKeys::UnlockedLevels, 0) >= clearedFor);
        }
        SetShown(modeSelectionPanel, false);
    } else if (Constants::selectedMode == 2) {
        Constants::sceneToLoad = 2;
        StartRoutine(LoadSceneAfterPanel("Survival"));
    }
}

void LevelSelectionListener::SelectChapter(int chapNo) {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    // As with the mode, the choice must be in place before the description panel reads it.
    Constants::selectedChapter = chapNo;
    ShowChaptersDesPanel();
}

void LevelSelectionListener::ShowChaptersDesPanel() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    if (Shown(chaptersDemoText)) SetShown(chaptersDemoText, false);
    if (ChaptersDescriptionPanel && !ChaptersDescriptionPanel->ActiveSelf()) {
        ChaptersDescriptionPanel->SetActive(true);
    } else if (ChaptersDescriptionScript* panel = ChaptersDescriptionScript::Instance.Get()) {
        panel->Refresh();
    }
}

void LevelSelectionListener::InitializeChap() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    const int k = Constants::selectedChapter;
    // A chapter outside 1 to kChapters leaves the panels and chapterToLoad as they were. The range
    // also keeps the index k - 1 within the campaign's chapters.
    if (k >= 1 && k <= Campaign::kChapters) {
        Constants::chapterToLoad = k;
        SetShown(chapterSelectionSub, false);
        // Remembered so that BacktoChapterSelection knows which chapter's panel to hide.
        currentPanel = Chapters[static_cast<std::size_t>(k - 1)];
        SetShown(currentPanel, true);
    }
    engine::Log::Info("chapter Selected {}", Constants::chapterToLoad);
}

void LevelSelectionListener::SelectLevel(int lvlNo) {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    engine::SettingsStore& store = ProgressStore::Of(*this);
    const int unlocked = store.GetInt(ProgressKeys::UnlockedLevels, 0);
    // With 3 missions cleared, mission 4 is open and 5 is the first one refused.
    if (lvlNo >= unlocked + 2) {  // locked: nothing is chosen, but the player learns why
        // Ends an earlier message's timer, which would otherwise close the new message too soon.
        // Only the routine of this name is stopped, so a scene load already waiting goes on.
        StopRoutine("LockedReason");
        StartRoutine("LockedReason", ShowLockedReason(LockedReason(lvlNo, unlocked)));
        return;
    }
    store.SetInt(ProgressKeys::CurrentLevel, lvlNo);
    engine::Log::Error("Current Level  {}", store.GetInt(ProgressKeys::CurrentLevel, 0));
    Constants::selectedLevel = lvlNo;
    ShowMissionsPanel();
}

// With 3 cleared, `next` is 4: mission 5 gives "Clear Mission 4 First", and mission 7 gives "Clear
// Missions 4 to 6 First". The lower limit of 1 keeps a negative count from naming a mission below
// the first.
std::string LevelSelectionListener::LockedReason(int lvlNo, int unlocked) {
    const int next = std::max(1, unlocked + 1);  // the first mission not yet cleared
    if (lvlNo - 1 <= next) return fmt::format("Clear Mission {} First", next);
    return fmt::format("Clear Missions {} to {} First", next, lvlNo - 1);
}

// The text is taken by value because the routine may outlive the caller's string. With no dialog
// set it ends at once and shows nothing.
engine::Routine LevelSelectionListener::ShowLockedReason(std::string reason) {
    engine::Handle<engine::SceneObject> panel = lockedDialog;
    if (!panel) co_return;
    panel->SetActive(true);
    if (auto* text = panel->GetComponentInChildren<engine::Text>()) text->SetText(reason);
    co_await engine::Wait::Seconds(kMessageSeconds);
    // SetShown tests the handle again, as the dialog may have been destroyed during the wait.
    SetShown(panel, false);
}

void LevelSelectionListener::ShowMissionsPanel() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    // Follows the description panels: a closed panel is activated, and an open one is refreshed
    // through its Instance.
    if (MissionsPanel && !MissionsPanel->ActiveSelf()) {
        MissionsPanel->SetActive(true);
    } else if (MissionsPanelScript* panel = MissionsPanelScript::Instance.Get()) {
        panel->Refresh();
    }
}

void LevelSelectionListener::InitializeMission() {
    StartRoutine(LoadSceneAfterPanel("Chapters"));
}

// Shows the loading panel for a fixed time before any loading begins, then passes the scene to the
// loader, or to the world if there is none. The name is held by value so that it lasts through the
// wait.
engine::Routine LevelSelectionListener::LoadSceneAfterPanel(std::string sceneName) {
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    // Looked up after the wait, so a loader destroyed meanwhile leads to the direct load below.
    framework::LoadingScreenLoader* screen = loader.Get();
    if (!screen) {
        engine::Log::Warn("mode menu {}: no loader; loading '{}' directly", Object().Path(),
                          sceneName);
        GetWorld().LoadScene(sceneName);
        co_return;
    }
    screen->Object().SetActive(true);
    screen->LoadScene(sceneName);
}

void LevelSelectionListener::CloseMissionsPanel() {
    AudioManager::PlaySound(SoundNames::Back);
    SetShown(MissionsPanel, false);
}

void LevelSelectionListener::BacktoChapterSelection() {
    // The missions panel closes along with its chapter, or it would stay open over the chapter
    // list.
    if (Shown(MissionsPanel)) SetShown(MissionsPanel, false);
    AudioManager::PlaySound(SoundNames::Back);
    SetShown(currentPanel, false);
    // Must follow the hiding above, which needs the handle. Once it is empty, going back again has
    // no chapter panel to hide.
    currentPanel.Reset();
    SetShown(chapterSelectionSub, true);
}

void LevelSelectionListener::BacktoModeSelectionfromChapter() {
    AudioManager::PlaySound(SoundNames::Back);
    if (engine::SceneObject* chapters = GetWorld().FindWithTag("ChaptersMenu"))
        chapters->SetActive(false);
    // Brings back the panel that InitializeMode hid on opening the chapters.
    SetShown(modeSelectionPanel, true);
}

void LevelSelectionListener::BacktoModeSelectionfromStory() {
    AudioManager::PlaySound(SoundNames::Back);
    if (engine::SceneObject* story = GetWorld().FindWithTag("StoryMenu")) story->SetActive(false);
    SetShown(modeSelectionPanel, true);
}

void LevelSelectionListener::BacktoMainMenu() {
    AudioManager::PlaySound(SoundNames::Back);
    // Back in the menus: a shop opened from the armory next must not take the play-scene
    // branch of a mode chosen here before.
    Constants::sceneToLoad = 0;
    GetWorld().Destroy(GetWorld().FindWithTag("ModeMenu"));
    GetWorld().Instantiate("Menus/MainMenu");
}

void LevelSelectionListener::StoyLoad() {
    // Set first, so the value is already in place when the loading screen is created.
    Constants::sceneToLoad = 3;
    GetWorld().Instantiate("Menus/Loading");
}

// Writes the total as stored at this moment. The label does not follow later changes, so whatever
// alters the cash while the menu is open has to call this again.
void LevelSelectionListener::UpdateCashStatus() {
    if (engine::Text* text = totalCash.Get()) {
        text->SetText(std::to_string(ProgressStore::Of(*this).GetInt(ProgressKeys::TotalCash, 0)));
    }
}

}  // namespace game
