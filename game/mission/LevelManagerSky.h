#pragma once
// LevelManagerSky: the level list of the alternative menu family: the lock icons of its
// level buttons follow the stored "UnlockedLevelsSky", and its own transform (a dial)
// turns to the stored "CurrentLevelSky", 15 degrees per entry. Both keys are put right
// first: a current entry of 0 becomes 1, more than 11 unlocked becomes 11.
//
// Hook: Start. Reads and writes the progress store.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class LevelManagerSky : public engine::Component {
public:
    // Editor: the level buttons in order; the first child of each is its lock icon.
    std::vector<engine::Handle<engine::SceneObject>> lockArray;
    engine::Handle<engine::SceneObject> highlighter;  // editor; no step uses it

    static constexpr int kMaxUnlocked = 11;
    static constexpr float kDegreesPerEntry = 15.0f;
    static constexpr float kEntryZeroDegrees = -31.0f;

    void Start() override;
};

}  // namespace game
