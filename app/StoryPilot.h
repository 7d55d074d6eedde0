#pragma once
// StoryPilot: plays the story scene the way a person would, through the player's named axes
// and buttons ("Horizontal", "Vertical", "Look X", "Look Y", "Fire1", "NextWeapon"). It
// heads for the objective the minimap marks (the intelligence, then the extraction point),
// finding its way over the ladders it can see and the walkable ground and roofs (the
// navigation mesh): a ladder is climbed by walking into it and off its top, or down by
// walking off the edge above it. Inside the compound it sneaks: it crouches while a guard is
// near, and it waits (a while, not for ever) before stepping where an unaware guard would
// see it. A guard within reach that has not noticed it and has its back to it, it stalks and
// knifes from behind; once a guard has seen it, it fights with the carbine until none can
// see it. Its turn (Pilot) is LateUpdate.
//
// Hooks: LateUpdate (Pilot).
#include <glm/vec3.hpp>
#include <vector>

#include "app/Pilot.h"
#include "engine/core/Handle.h"

namespace framework {
class GunSelector;
class PlayerMovement;
class TacticalAgent;
}  // namespace framework

namespace app {

struct StoryRig : PilotRig {
    framework::PlayerMovement* movement = nullptr;
    framework::GunSelector* selector = nullptr;
};

class StoryPilot : public Pilot<StoryRig> {
public:
    float stalkRange = 14.0f;  // metres to an unaware guard worth a knife
    float stabRange = 1.5f;

    int GuardsKnifed() const { return knifed_; }
    int FightsFought() const { return fights_; }
    // The player's hit points when the pilot last had the controls.
    int LastHealth() const { return lastHealth_; }

private:
    enum class Task { Route, Stalk, Fight };
    using Rig = StoryRig;
    // One place to reach; a straight one is walked at directly (up or down a ladder).
    struct Waypoint {
        glm::vec3 at;
        bool straight = false;
    };

    bool FindRig(Rig& rig) const override;
    void Fly(const Rig& rig, engine::Input& input) override;
    void Idle() override;
    engine::SceneObject* Objective() const;
    framework::TacticalAgent* SeenBy(const Rig& rig) const;
    framework::TacticalAgent* StalkTarget(const Rig& rig) const;
    bool InView(const Rig& rig, const engine::SceneObject& guard) const;
    // Whether a guard that has not noticed the player would see it at `feet`.
    bool WouldBeSeen(const Rig& rig, glm::vec3 feet, bool crouched) const;
    // Crouches near guards, stands otherwise (and for ladders, stalks and fights).
    void Sneak(const Rig& rig, bool wanted);

    // The way from `from` to `to` over the ladders and the navigation mesh; empty if none.
    std::vector<Waypoint> Plan(glm::vec3 from, glm::vec3 to) const;
    // The walk between two points on one stretch of the mesh, corners after the first.
    bool NavWalk(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners, float& length,
                 float reach = 0.8f) const;

    void Route(const Rig& rig);
    void Stalk(const Rig& rig, framework::TacticalAgent& guard);
    void Fight(const Rig& rig, framework::TacticalAgent& guard);
    // A stalk or a fight over: the trigger let go, the way to the objective planned afresh.
    void BackToRoute(engine::Input& input);
    // Walks the waypoints from the current one; false once they are all behind.
    bool Follow(const Rig& rig, float speed);
    bool Holding(const Rig& rig, int weapon);
    void Stick(float forward, float side);
    void Report(const Rig& rig);

    Task task_ = Task::Route;
    engine::Handle<framework::TacticalAgent> quarry_;  // the guard stalked or fought
    engine::Handle<engine::SceneObject> goal_;
    std::vector<Waypoint> path_;
    std::size_t next_ = 0;
    double planTime_ = -100.0;
    double taskStart_ = 0.0;
    double lastSeen_ = -100.0;  // a guard last had the player in sight
    double lastSwitch_ = -100.0;
    double lastStab_ = -100.0;    // the knife was last swung at a stalked guard
    double waitingSince_ = -1.0;  // holding back out of a guard's sight, since
    double lastCrouch_ = -100.0;
    int knifed_ = 0;
    int fights_ = 0;
    bool intelReported_ = false;
    int lastHealth_ = 0;
};

}  // namespace app
