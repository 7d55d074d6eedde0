#pragma once
// StoreUser: reaches the world's SettingsStore every frame, as game code would: calls
// `update` with it from Update. AddStoreUser puts one on a new object of a TestWorld.
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

struct StoreUser : engine::Component {
    std::function<void(engine::SettingsStore&)> update;
    void Update() override {
        if (update) update(*GetWorld().System<engine::SettingsStore>());
    }
};

inline void AddStoreUser(TestWorld& t, std::function<void(engine::SettingsStore&)> update) {
    t.Build([&](engine::World& w) {
        w.CreateObject("user").AddComponent<StoreUser>().update = std::move(update);
    });
}

}  // namespace testing_support
