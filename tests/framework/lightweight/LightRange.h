#pragma once
// LightRange: the player range (every runtime system, a floor, Box() and Hold()) for the
// lightweight weapon set's tests. SpawnStoryRig() puts the story's real player rig on it;
// the smaller suites build their own few objects with Place() and Block().
#include <gtest/gtest.h>

#include "content/story/StoryRig.h"
#include "framework/lightweight/GunSelector.h"
#include "framework/lightweight/PlayerMovement.h"
#include "tests/framework/PlayerRange.h"

namespace framework_test {

class LightRange : public PlayerRange {
protected:
    // The story rig with its feet at `feet`, facing `yaw`; steps until it has started and
    // stands.
    engine::SceneObject& SpawnStoryRig(glm::vec3 feet = glm::vec3(0.0f), float yaw = 0.0f) {
        t.Build([&](engine::World& w) { player = &content::StoryRig::Build(w, nullptr); });
        movement = player->GetComponent<framework::PlayerMovement>();
        selector = player->GetComponent<framework::GunSelector>();
        movement->Teleport(feet, yaw);
        t.Step(10);
        return *player;
    }

    framework::PlayerMovement* movement = nullptr;
    framework::GunSelector* selector = nullptr;
};

}  // namespace framework_test
