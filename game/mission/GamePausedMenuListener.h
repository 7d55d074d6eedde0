#pragma once
// GamePausedMenuListener: the pause menu ("Menus/GamePauseMenu", root tagged "PausedMenu"),
// opened by the HUD's pause over a stopped game, in a mission and in survival alike. It
// shows the stored cash and offers Resume (the running manager shows its HUD again, time
// runs), Restart (the scene being played reloads), Menu (the game runs on behind the
// loading panel for 2 s, then the menu scene loads), Settings and the two shops, which
// open over it and leave time stopped when they close.
//
// The back key (and a pad's Start) resumes, as the Resume button does, while no panel is
// open over the menu (that panel has the key).
//
// Hooks: OnCreate (publishes Instance), Start (the cash), Update (the back key). Talks to the
// running manager (PlaySceneManager::Running), the audio manager and the templates it opens; the
// rewarded-video cash reward calls UpdateCashStatus through Instance.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class GamePausedMenuListener : public engine::Component {
public:
    engine::Handle<engine::Text> cash;  // editor: the stored "TotalCash"
    static inline engine::Handle<GamePausedMenuListener> Instance;
    engine::Handle<engine::SceneObject> loadingPanel;  // editor: shown before the menu scene

    static constexpr double kMenuLoadingSeconds = 2.0;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    // --- bound to the menu's buttons ---
    void Resume();
    void Restart();
    void Menu();
    void ShowSettings();
    void ShowMedikitPanel();
    void ShowGrandesPanel();

    // Shows the stored cash again (a reward was paid while the menu is open).
    void UpdateCashStatus();

private:
    long long openedFrame_ = -1;  // the key that opened the menu must not close it
};

}  // namespace game
