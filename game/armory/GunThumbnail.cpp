/*
 * Polls the armory and the progress store, so no other code has to notify a thumbnail after a
 * change.
 */
#include "game/armory/GunThumbnail.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "game/armory/InventoryManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"

namespace game {

void GunThumbnail::Update() {
    const InventoryManager* armory = InventoryManager::Instance.Get();
    const bool shown = armory && armory->Index == index;
    if (engine::UiImage* image = frame.Get()) image->SetColor(shown ? shownColor : idleColor);
    const bool owned = ProgressStore::Of(*this).GetInt(ProgressKeys::PlayerLock(index), 0) == 1;
    // Equal values mean the lock is in the wrong state, so SetActive runs only on a change.
    if (engine::SceneObject* l = lock.Get(); l && l->ActiveSelf() == owned) l->SetActive(!owned);
}

}  // namespace game
