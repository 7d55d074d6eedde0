#pragma once
// HudMenuListener: the controller of the in-mission HUD (its root is tagged "HudMenu"), in
// the mission and the survival scene; it publishes itself as Instance for the shops, the
// wave manager, the player's weapon set and the hostages' health. It keeps the grenade and
// medikit buttons in step with the stored counts (use button and count while some are
// left, buy button otherwise), uses a medikit (counted off at once, 30 hit points 1.25 s
// later under a white glow), opens the shops and the more-options panel over a stopped
// game, pauses (the running manager's loading panel for 1.5 s with the game still running,
// then the HUD hides, the pause menu opens and time stops), and shows short messages in its
// dialog panel, one of which fails the mission when a hostage was killed.
//
// The phone's life cycle: while the HUD shows, the app losing focus or going to the
// background opens the pause menu at once (no loading panel: nobody is watching, and the
// game must not run on for 1.5 s); a pause on its way is cut short the same way. A game
// already stopped by a panel stays as it is. Nothing resumes when the app comes back.
// The back key (and a pad's Start) starts the pause as the pause button does; the
// "Medikit" button (a pad's d-pad up) uses a medikit as the HUD's button does.
//
// Hooks: Start (publishes, finds the player, refreshes the buttons), OnEnable and OnDisable
// (a hidden HUD drops its glow and message; a hostage's fail still follows when it shows
// again; the life-cycle listener is held while it shows), Update (back key, medikit). Timed
// routines, all in game time: healing, pause, message.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

namespace framework {
class PainOverlay;
class PlayerVitals;
}  // namespace framework

namespace game {

class HudMenuListener : public engine::Component {
public:
    static inline engine::Handle<HudMenuListener> Instance;

    engine::Handle<engine::SceneObject> player;  // the object tagged "Player"
    engine::Handle<framework::PlayerVitals> playerHealth;
    engine::Handle<engine::Text> granadesLeftText;      // editor: on the use-grenade button
    engine::Handle<engine::Text> medikitsLeftText;      // editor: on the use-medikit button
    engine::Handle<engine::SceneObject> dialogPanel;    // editor: its first text shows the message
    engine::Handle<engine::SceneObject> buyGrenadeBtn;  // editor
    engine::Handle<engine::SceneObject> useGrenadeBtn;  // editor
    engine::Handle<engine::SceneObject> buyMedikitBtn;  // editor
    engine::Handle<engine::SceneObject> useMedikitBtn;  // editor
    engine::Handle<engine::SceneObject> moreOptionsButton;  // editor; nothing reads it
    engine::Handle<engine::SceneObject> healEffect;         // editor: the full-screen glow
    engine::Handle<framework::PainOverlay> healEffectComponent;

    static constexpr float kMedikitHealth = 30.0f;
    static constexpr double kHealSoundDelay = 0.5;  // seconds from the use to the sound
    static constexpr double kHealDelay = 0.75;      // from the sound to the heal
    static constexpr double kGlowSeconds = 1.0;     // the glow shows this long
    static constexpr float kGlowFadeLength = 2.0f;
    static constexpr double kPauseLoadingSeconds = 1.5;
    static constexpr double kDialogSeconds = 2.0;
    static constexpr std::string_view kHostageKilled = "A Hostage has been Killed";

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // --- bound to the HUD's buttons ---
    void PauseGame();
    // The pause menu now, over a stopped game: the app is leaving the foreground.
    void PauseAtOnce();
    void ShowGranadesMenu();
    void ShowMedikitMenu();
    void ConsumeAndUpdateMedikitStatus();
    void MoreOptions();
    void CloseDialogPanel(engine::SceneObject* storyPaneltoclose);

    // --- called by other components ---
    // The player's weapon set, as each grenade throw begins.
    void ConsumeAndUpdateGranadesStatus();
    // The shops, after a purchase in a play scene.
    void BuyAndUpdateGranadesStatus();
    void BuyAndUpdateMedikitStatus();
    // Shows `msg` for 2 seconds, then calls `func` when one is given.
    void ShowDialogue(std::string msg, std::function<void()> func = {});
    // An NPC's health, 2 seconds after it died.
    void ShowDialogAndFail();
    // The end of that message: the mission manager's fail sequence.
    void Fail();

private:
    void RefreshGrenades();
    void RefreshMedikits();
    void Refresh(std::string_view key, engine::SceneObject* useButton,
                 engine::SceneObject* buyButton, engine::Text* countText);
    // Time stops and `path` opens over the game; a missing template leaves it running.
    void OpenOverStoppedGame(std::string_view path);
    engine::Routine Healing();
    engine::Routine PauseSequence();
    // The end of a pause: the HUD hides, the menu opens, time stops.
    void OpenPauseMenu();
    engine::Routine Dialogue(std::string msg, std::function<void()> func);

    bool failPending_ = false;  // the hostage message was cut short by hiding the HUD
    bool pausing_ = false;      // the pause sequence is running
    int lifecycleListener_ = 0;
    long long shownFrame_ = -1;  // the back key that resumed the game must not pause it again
};

}  // namespace game
