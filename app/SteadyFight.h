#pragma once
// SteadyFight: a mission in progress, held steady for measuring a frame. It loads the
// mission straight into its scene (as the mission menu would leave the shared state, with a
// first run's pistol), puts the autoplay pilot at the controls and keeps the fight going:
// before every frame the player's hit points and spare rounds and the soldiers' health are
// topped up, so every frame measured is a frame of the same firefight, not of the fail or
// clear screen. Read() says whether that held: the player alive, every soldier alive, shots
// fired on both sides.
//
// With propCopies > 1 the level's static props (floor, walls, cover, crates) are built again
// that many times over, each copy far beyond the camera's far plane: the same soldiers and
// the same view, more objects in the level.
#include <ostream>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class World;
}

namespace framework {
class NpcGun;
class PlayerVitals;
class PlayerWeaponSet;
class TacticalAgent;
}  // namespace framework

namespace app {

class AutoplayPilot;

class SteadyFight {
public:
    struct Options {
        int mission = 5;
        int propCopies = 1;
        std::ostream* report = nullptr;  // the pilot's progress lines; dropped when empty
    };
    struct Status {
        bool playerAlive = false;
        int soldiers = 0;  // at the start
        int soldiersAlive = 0;
        int soldierShots = 0;  // since the start
        int playerShots = 0;
    };

    // `world` has its systems and the game's scenes (a booted Host's world).
    SteadyFight(engine::World& world, const Options& options);

    // Tops the fight up, then steps one frame of `dt` seconds.
    void Step(float dt);
    Status Read() const;

    // The shared state as the mission menu leaves it for campaign mission `mission`.
    static void ChooseMission(int mission);
    // Mission `mission`'s props copied `copies - 1` more times, far away; the number of
    // objects made.
    static int CopyProps(engine::World& world, int mission, int copies);

private:
    void KeepGoing();

    engine::World& world_;
    engine::Handle<framework::PlayerVitals> player_;
    engine::Handle<framework::PlayerWeaponSet> weapons_;
    engine::Handle<AutoplayPilot> pilot_;
    std::vector<engine::Handle<framework::TacticalAgent>> soldiers_;
    std::vector<engine::Handle<framework::NpcGun>> guns_;
};

}  // namespace app
