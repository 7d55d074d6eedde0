#pragma once
// HealthBars: the world's player health bars (ImageHealthScript, in a WorldList), so the
// game's health hook writes each new value without searching the world at every hit. A bar
// joins when it is created and stays while hidden; it leaves when destroyed.
#include "framework/services/WorldList.h"
#include "game/mission/ImageHealthScript.h"

namespace game {

using HealthBars = framework::WorldList<ImageHealthScript>;

}  // namespace game
