/*
 * Decides on each enable whether the notice stays visible, using one stored key as its memory.
 */
#include "game/frontend/Privacy.h"

#include "engine/core/SceneObject.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"

namespace game {

void Privacy::OnEnable() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    // Only the key's presence counts; the stored text is not compared.
    if (store.HasKey(ProgressKeys::PrivacyCheck)) {
        Object().SetActive(false);
        return;
    }
    store.SetString(ProgressKeys::PrivacyCheck, kShown);
}

void Privacy::Close() {
    Object().SetActive(false);
}

}  // namespace game
