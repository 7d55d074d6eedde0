#pragma once
// PlaySceneManager: what the play-scene managers share, the mission's GameManager,
// survival's GameManagerSurvival and the story's StoryManager: the scene's HUD, which they hide for
// the pause menu and the ends of play and show again on resume; the loading panel the pause and the
// ends show; the stored loadout put into the player's weapon set; the HUD's picture of the weapon
// in hand; the counts and flags of the shared game state reset at start; and the player's teardown
// when play ends. The HUD and the pause menu reach the manager of the scene being played through
// Running(), by mode.
//
// It has no hooks of its own: each manager calls these steps from its own OnCreate,
// OnEnable and Start, in the order its scene needs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class UiImage;
class World;
}  // namespace engine

namespace game {

class PlaySceneManager : public engine::Component {
public:
    engine::Handle<engine::SceneObject> Environment;  // editor: shown before the first frame
    engine::Handle<engine::Camera> Cam;               // editor: fills the screen
    int xx = 1280;
    int yy = 720;
    engine::Handle<engine::SceneObject> Player;
    engine::Handle<engine::SceneObject> PlayerSpawner;
    engine::Handle<engine::SceneObject> hudMenu;
    std::vector<engine::Handle<engine::SceneObject>> agents;
    std::vector<engine::Handle<engine::SceneObject>> targetsToDestroy;
    std::vector<engine::Handle<engine::SceneObject>> hostages;
    std::vector<engine::Handle<engine::SceneObject>> rockets;  // spawners being processed
    engine::Handle<engine::SceneObject> loadingPanel;          // editor
    engine::Handle<engine::UiImage> hudMenuWeaponImage;

    static constexpr double kLoadingPanelSeconds = 1.5;
    static constexpr float kMenuMusicVolume = 0.045f;

    // The player has died (or, in a mission, a hostage was killed).
    virtual void FailMenu() = 0;
    // Hide or show the HUD; each changes nothing when it is already so.
    void HideEveryThing();
    void ShowEveryThing();
    // The HUD's picture of the weapon in hand: entry Constants::currentWeapon - 1.
    void UpdateGunStatus();

    // The manager of the scene being played, by Constants::sceneToLoad: the one on the
    // object tagged "GameManager" at 1, "GameManagerSurvival" at 2, "StoryManager" at 3 (the
    // story scene's); none otherwise.
    static PlaySceneManager* Running(const engine::World& world);

protected:
    PlaySceneManager() = default;

    // hudMenuWeaponImage = the image on the object tagged "WeaponImage".
    void FindWeaponImage();
    // The stored loadout into the weapon set on "FPS Weapons": the grenades into weapon 12,
    // the primary and the secondary gun carried, the primary drawn first and in hand.
    void EquipLoadout();
    // Full screen at xx by yy on a phone, the camera at the screen's aspect, the menu music
    // turned down.
    void FitScreen();
    // agents, targetsToDestroy and hostages found; the four objective flags cleared and the
    // three counters set from them (hostagesLeft only when the scene has hostages).
    void CountObjectives();
    void ShowWeaponPicture(int pictureIndex);
    // The gun in hand and the body models destroyed, the player deactivated.
    void RemovePlayer();
    // The main camera's parent, the camera rig, destroyed.
    void DestroyCameraRig();
};

}  // namespace game
