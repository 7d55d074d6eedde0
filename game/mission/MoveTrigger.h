#pragma once
// MoveTrigger: the rescue of one hostage. It sits on a trigger volume near its hostage (an
// AI); when the player stands in it, it sends the hostage to the goal (no longer a captive
// the soldiers leave alone), plays one of its voice lines, arms the next trigger of its
// chain and counts the rescue in the shared game
// state (a rescue also meets the enemy objective: enemiesLeft drops by 102), reporting to
// the mission manager. When the hostage comes within its arrival distance of the goal, the
// trigger takes the hostage and itself out of the level.
//
// A chain leads a group out one by one: only its starting trigger is active at first; each
// trigger, when used, activates the next.
//
// Hooks: Start (a trigger that is not the starting one waits inactive; its hostage no
// longer answers the player's use), OnTriggerEnter and OnTriggerStay (the player in the
// volume), Update (the arrival). Talks to the AI, its NpcVitals, the NpcRoster and the GameManager.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

class AI;

class MoveTrigger : public engine::Component {
public:
    static constexpr int kEnemiesPerRescue = 102;

    engine::Handle<AI> npcToMove;                      // editor
    engine::Handle<engine::SceneObject> movePosition;  // editor: the goal
    bool runToGoal = false;                            // editor: run (true) or walk
    bool moved = false;                                // the trigger has been used
    bool rotated = false;                              // the hostage has arrived and been removed
    engine::Handle<MoveTrigger> nextMoveTrigger;       // editor: the next of the chain, or none
    bool isStartingTrigger = false;                    // editor: active when the level starts
    std::vector<engine::AudioClipPtr> followSnds;      // editor: one plays when used
    float followVol = 0.7f;

    void Start() override;
    // The step the player enters counts as the first of its stay.
    void OnTriggerEnter(engine::Collider& other) override { OnTriggerStay(other); }
    void OnTriggerStay(engine::Collider& other) override;
    void Update() override;

private:
    void Use(AI& hostage);
    void CountRescue();
    void Arrive(AI& hostage);
};

}  // namespace game
