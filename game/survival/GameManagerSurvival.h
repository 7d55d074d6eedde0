#pragma once
// GameManagerSurvival: the survival scene's manager (its object is tagged
// "GameManagerSurvival"), the mission manager's counterpart. It equips the stored loadout,
// keeps the HUD's weapon picture current, hides and shows the HUD for the pause menu and
// resets the shared objective counters as a mission does, though survival reports to none
// of them: its waves never run out, so a run ends only when the player dies, and the fail
// screen opens 1.5 s after, the HUD hidden and the loading panel shown in between.
//
// Hooks: OnCreate (the player shown, the HUD's weapon picture found), OnEnable (the
// loadout), Start (Instance, screen, music, environment, counts, the weapon picture). Its
// steps are the ones it shares with the mission manager (PlaySceneManager).
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/mission/PlaySceneManager.h"

namespace game {

class GameManagerSurvival : public PlaySceneManager {
public:
    static constexpr const char* kTag = "GameManagerSurvival";

    static inline engine::Handle<GameManagerSurvival> Instance;
    engine::Handle<engine::SceneObject> playerObj;  // editor: activated when created

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;

    // The player has died: it and its gun go, then the fail screen (Fail).
    void FailMenu() override;
    engine::Routine Fail();

private:
    bool failing_ = false;
};

}  // namespace game
