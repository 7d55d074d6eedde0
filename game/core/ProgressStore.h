#pragma once
// ProgressStore: how a game component reaches the World's settings store, where the
// progress keys live (ProgressKeys). The host always adds the store; a world without one
// is a programming mistake.
#include "engine/core/Component.h"
#include "engine/platform/SettingsStore.h"

namespace game {

class ProgressStore {
public:
    static engine::SettingsStore& Of(const engine::Component& component);
};

}  // namespace game
