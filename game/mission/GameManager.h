#pragma once
// GameManager: runs one campaign mission in the mission scene ("Chapters"; its object is
// tagged "GameManager"). When enabled it builds the chosen mission: the level template,
// the targets at their spawner points, the player at the player spawner with the stored
// loadout. Before the first frame it counts the enemies ("Flesh"), targets
// ("Explodeable") and hostages ("npcMove") into the shared game state, resets the
// objectives and presets those the chapter does not use. Objective drivers lower the
// counters and call UpdateStatus; once all four objectives are met the clear routine
// removes the player and the HUD and opens the clear screen 2 + 1.5 seconds later. A
// failed mission (FailMenu) opens the fail screen after the same waits. Both routines
// run on game time. Talks to the player's weapon set and motor, the audio manager and the
// HUD; the loadout, the weapon picture, the HUD's hiding and the player's teardown are the
// steps it shares with the survival manager (PlaySceneManager).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/mission/PlaySceneManager.h"

namespace engine {
class World;
}

namespace game {

class GameManager : public PlaySceneManager {
public:
    static inline engine::Handle<GameManager> Instance;
    std::vector<std::string> Levels;                // editor: mission n's template at n - 1
    std::array<std::string, 4> explodeables;        // editor: rocket, 25 mm, radar, truck
    engine::Handle<engine::SceneObject> PlayerObj;  // editor: the player's root

    static constexpr double kEndWaitSeconds = 2.0;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;

    // Starts the clear routine once all four objectives are met; once per mission.
    void UpdateStatus();
    // Ends the mission as failed; once per mission, independent of a clear under way.
    void FailMenu() override;

    // What an objective driver does after changing a flag: UpdateStatus of the manager on
    // the object tagged "GameManager", if there is one.
    static void ReportTo(engine::World& world);

private:
    void BuildLevel();
    void SpawnTargets(const char* spawnerTag, std::size_t kind, const char* logLine);
    engine::Routine ClearRoutine();
    engine::Routine FailRoutine();

    bool clearing_ = false;
    bool failing_ = false;
};

}  // namespace game
