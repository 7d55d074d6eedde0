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
// HUD.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class UiImage;
class World;
}  // namespace engine

namespace game {

class GameManager : public engine::Component {
public:
    static inline engine::Handle<GameManager> Instance;
    engine::Handle<engine::SceneObject> Environment;  // editor
    engine::Handle<engine::Camera> Cam;               // editor: forced to 16:9
    int xx = 1280;
    int yy = 720;
    std::vector<std::string> Levels;          // editor: mission n's template at n - 1
    std::array<std::string, 4> explodeables;  // editor: rocket, 25 mm, radar, truck
    engine::Handle<engine::SceneObject> Player;
    engine::Handle<engine::SceneObject> PlayerObj;  // editor: the player's root
    engine::Handle<engine::SceneObject> PlayerSpawner;
    engine::Handle<engine::SceneObject> hudMenu;
    std::vector<engine::Handle<engine::SceneObject>> agents;
    std::vector<engine::Handle<engine::SceneObject>> targetsToDestroy;
    std::vector<engine::Handle<engine::SceneObject>> hostages;
    std::vector<engine::Handle<engine::SceneObject>> rockets;  // spawners being processed
    engine::Handle<engine::SceneObject> loadingPanel;          // editor
    engine::Handle<engine::UiImage> hudMenuWeaponImage;

    static constexpr double kEndWaitSeconds = 2.0;
    static constexpr double kLoadingPanelSeconds = 1.5;
    static constexpr float kMenuMusicVolume = 0.045f;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;

    // Starts the clear routine once all four objectives are met; once per mission.
    void UpdateStatus();
    // Ends the mission as failed; once per mission, independent of a clear under way.
    void FailMenu();
    void HideEveryThing();
    void ShowEveryThing();
    void UpdateGunStatus();

    // What an objective driver does after changing a flag: UpdateStatus of the manager on
    // the object tagged "GameManager", if there is one.
    static void ReportTo(engine::World& world);

private:
    void BuildLevel();
    void SpawnTargets(const char* spawnerTag, std::size_t kind, const char* logLine);
    void EquipLoadout();
    void ShowWeaponPicture(int pictureIndex);
    void RemovePlayerModels();
    void DestroyCameraRig();
    engine::Routine ClearRoutine();
    engine::Routine FailRoutine();

    bool clearing_ = false;
    bool failing_ = false;
};

}  // namespace game
