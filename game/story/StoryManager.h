#pragma once
// StoryManager: runs the story scene (build index 3), on the object tagged "StoryManager";
// it publishes itself as Instance and is the scene's running PlaySceneManager (the HUD's
// pause and the pause menu find it so). The story is one objective in two steps, told on
// screen: get into the compound and take the intelligence, then get out to the extraction
// point. Before the first frame it shows the first step with a briefing line and turns the
// menu music down. Taking the intelligence (a StoryGoal) shows the second step and opens the
// extraction point; reaching it with the intelligence clears the story: 2 s later the player
// and the HUD go, a loading panel shows for 1.5 s, then the clear screen opens with the
// story's own title and line. The player's death (GameHooks) fails it after the same waits,
// on the fail screen. Each end happens once; a clear under way is not undone by a death.
//
// Hooks: OnCreate (publishes), Start (the first step). Routines (game time): clear, fail.
// Talks to the HUD's message panel (HudMenuListener), the audio manager, the end screens.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/mission/PlaySceneManager.h"

namespace engine {
class Text;
}

namespace game {

class StoryManager : public PlaySceneManager {
public:
    static inline engine::Handle<StoryManager> Instance;
    static constexpr int kStoryScene = 3;
    static constexpr double kEndWaitSeconds = 2.0;

    // --- editor ---
    engine::Handle<engine::Text> objectiveText;
    engine::Handle<engine::SceneObject> extractionPoint;  // hidden until the intel is taken
    std::string intelObjective;
    std::string exitObjective;
    std::string briefingLine;  // shown in the message panel at the start
    std::string intelLine;     // shown when the intelligence is taken
    std::string clearTitle, clearLine;
    std::string failTitle, failLine;

    // --- state ---
    bool intelTaken = false;
    bool Clearing() const { return clearing_; }
    bool Failing() const { return failing_; }

    void OnCreate() override;
    void Start() override;

    void TakeIntel();
    // The player reached the extraction point; clears the story when the intel is taken.
    void Extract();
    void FailMenu() override;

    // The manager of the running story scene, or nullptr.
    static StoryManager* Find(const engine::World& world);

private:
    engine::Routine ClearRoutine();
    engine::Routine FailRoutine();
    // Opens an end screen and gives its title and line the story's words.
    void OpenScreen(const char* path, const char* prefix, const std::string& title,
                    const std::string& line);
    void ShowMessage(const std::string& line);

    bool clearing_ = false;
    bool failing_ = false;
};

}  // namespace game
