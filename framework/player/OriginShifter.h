#pragma once
// OriginShifter: on the player's root in a world big enough to be recentred around the
// player now and then (float precision far from the origin). It records when the last
// recentre happened, so whatever smooths the player's position (the game's camera) snaps
// across the jump instead of sweeping through the level. Whatever recentres the world
// writes the time; our levels are small and have none, so the rig carries no shifter.
//
// No hooks: a record, read by the camera.
#include "engine/core/Component.h"

namespace framework {

class OriginShifter : public engine::Component {
public:
    double lastRecentreTime = -100.0;  // game seconds
};

}  // namespace framework
