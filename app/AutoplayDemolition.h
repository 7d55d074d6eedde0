#pragma once
// AutoplayDemolition: how the autoplay pilot deals with mission targets. Like the pilot it
// knows only what the screen shows: where targets are from the minimap's target markers,
// whether one is in view from a ray along the line of sight. When no enemy is in view and a
// target is in view and in reach, it backs off if it stands inside the blast, then fires at
// the target's middle until it blows up, lobbing a grenade at it first when it carries one
// and the target lies within a throw. Once no enemy is left it walks to the nearest target
// it knows of until that one is in view and in reach.
//
// The pilot asks it once a frame (Act); it steers through the pilot's own aim, walk and
// button presses.
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace app {

class AutoplayPilot;

class AutoplayDemolition {
public:
    float standOff = 10.0f;     // metres from a target's middle: out of its blast
    float engageRange = 30.0f;  // metres: close enough to hit it
    float throwMin = 10.0f;     // metres: a grenade thrown nearer would land on the bot
    float throwMax = 20.0f;
    double throwEvery = 4.0;  // game seconds between grenades

    // The pilot's turn with targets this frame, when no enemy is in view. False when there
    // is no target to go for yet: the pilot goes on as it would. `nearestEnemy` is the
    // distance to the nearest enemy it knows of (infinity when none).
    bool Act(AutoplayPilot& pilot, float nearestEnemy);

    // The pitch, degrees up from level, that lands a throw `distance` metres away on ground
    // `drop` metres below the hand, for the weapon's throw speed and lift; clamped to a
    // throwable range. Ignores drag and the bounce.
    static float ThrowPitch(float distance, float drop, float speed, float lift);

private:
    engine::SceneObject* Choose(AutoplayPilot& pilot, bool& visible) const;

    engine::Handle<engine::SceneObject> target_;
    double lastThrow_ = -100.0;
    double backingSince_ = -1.0;  // when it began backing out of a target's blast
};

}  // namespace app
