#pragma once
// PatrolPoint: marks a scene object as a point soldiers patrol between. It has no fields
// and no hooks; a TacticalAgent without a PatrolRoute walks among the points within its
// patrol radius. The game's own patrol marker derives from it, so the game's points are
// the framework's points.
#include "engine/core/Component.h"

namespace framework {

class PatrolPoint : public engine::Component {};

}  // namespace framework
