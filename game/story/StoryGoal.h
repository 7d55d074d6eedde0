#pragma once
// StoryGoal: a place of the story's objective, on an object with a trigger collider: the
// intelligence (the player walking up to it takes it: it is hidden and the StoryManager told)
// or the extraction point (the player reaching it tells the manager, which clears the story
// once the intelligence is taken). Other colliders change nothing.
//
// Hooks: OnTriggerEnter, OnTriggerStay (the extraction point, for a player already standing
// in it when the intelligence is taken). Talks to StoryManager.
#include "engine/core/Component.h"

namespace game {

class StoryGoal : public engine::Component {
public:
    enum class Kind { Intel, Extraction };
    Kind kind = Kind::Intel;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Reached(engine::Collider& other);
};

}  // namespace game
