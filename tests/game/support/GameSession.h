#pragma once
// GameSession: the whole game headless, as the app starts it: every system of the host, an
// in-memory progress store, the real scenes and templates, scene 0 loaded. Tests work it
// as a player would: press buttons by name, step frames and seconds, read texts and keys.
// The shared game state is reset first, as a fresh run of the app has it.
#include <string>
#include <string_view>

#include "engine/platform/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game_test {

class GameSession {
public:
    // The store in memory, or on the file `storePath` (with `storeOptions`).
    GameSession();
    explicit GameSession(const std::string& storePath,
                         const engine::SettingsStore::Options& storeOptions = {});
    ~GameSession();

    testing_support::TestWorld& T() { return t_; }
    engine::World& World() { return t_.GetWorld(); }
    engine::SettingsStore& Store();

    // Presses the one pressable button with that name (a test failure otherwise) and lets
    // the frame it acted in finish.
    bool Press(std::string_view button);
    std::string Text(std::string_view name);
    // An active object with that name or path ending.
    bool Shown(std::string_view name);
    int CountTagged(std::string_view tag);
    void Seconds(double seconds) { t_.Advance(seconds); }
    void Frames(int frames) { t_.Step(frames); }
    void BackKey();

    // From the main menu of a fresh or seeded store into the mission scene with `mission`
    // built: armory, mode menu, campaign, its chapter, the mission, the loading waits.
    void PlayMission(int mission);
    // The same from the open armory on.
    void PlayMissionFromArmory(int mission);
    // From the main menu into the survival scene: armory, mode menu, survival, the waits.
    void PlaySurvival();
    // From the main menu into the story scene: armory, mode menu, the story panel's start.
    void PlayStory();
    // Kills one enemy soldier outright, so its death step counts it off (a stand-in
    // without a soldier's health goes as that step would take it).
    void KillEnemy();

private:
    testing_support::TestWorld t_;
};

}  // namespace game_test
