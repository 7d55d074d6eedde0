/*
 * Corrects two stored level numbers and writes them back before reading them again, so the dial
 * angle and the opened locks shown at start match the store.
 */
#include "game/mission/LevelManagerSky.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"

namespace game {

void LevelManagerSky::Start() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    if (store.GetInt(ProgressKeys::CurrentLevelSky) == 0)
        store.SetInt(ProgressKeys::CurrentLevelSky, 1);
    const int current = store.GetInt(ProgressKeys::CurrentLevelSky);
    // Entry 1 gives 15 * 1 - 31 = -16 degrees and entry 11 gives 134; x and z are set to 0.
    GetTransform().SetLocalEulerAngles(
        {0.0f, kDegreesPerEntry * static_cast<float>(current) + kEntryZeroDegrees, 0.0f});

    if (store.GetInt(ProgressKeys::UnlockedLevelsSky) > kMaxUnlocked)
        store.SetInt(ProgressKeys::UnlockedLevelsSky, kMaxUnlocked);
    const int unlocked = store.GetInt(ProgressKeys::UnlockedLevelsSky);
    // The bound is inclusive: 0 unlocked still opens button 0, and the cap of 11 needs 12 buttons
    // in the list.
    for (int i = 0; i <= unlocked; ++i) {
        if (i >= static_cast<int>(lockArray.size())) {
            engine::Log::Warn("level list {}: no level button {} to unlock ({} given)",
                              Object().Path(), i, lockArray.size());
            break;
        }
        engine::SceneObject* button = lockArray[static_cast<std::size_t>(i)].Get();
        if (button && !button->Children().empty()) button->Children().front()->SetActive(false);
    }
}

}  // namespace game
