#pragma once
// Patrol_Node: marks its scene object as a point enemy soldiers patrol between. It has no
// fields and does nothing at run time: it is the framework's patrol point, so a soldier's
// route or beat finds the game's points as its own.
#include "framework/npc/PatrolPoint.h"

namespace game {

class Patrol_Node : public framework::PatrolPoint {};

}  // namespace game
