#pragma once
// A headless world with navigation (its bake cache in a folder of the test's own) and
// physics, and builders for small levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/SceneFixture.h"

namespace nav_test {

class NavFixture : public testing_support::SceneFixture {
protected:
    NavFixture() {
        nav = &AddNavWorld();
        t->AddSystem<engine::PhysicsWorld>();
    }

    // A 30 x 30 m floor with its top at y = 0, under a root "Level" (no surface yet).
    engine::SceneObject& Floor(engine::World& w) {
        engine::SceneObject& level = w.CreateObject("Level");
        Block(w, "Floor", glm::vec3(0, -0.5f, 0), glm::vec3(30, 1, 30), &level);
        return level;
    }

    engine::NavAgent& Agent(glm::vec3 feet, const std::string& name = "Agent") {
        engine::NavAgent* agent = nullptr;
        t.Build([&](engine::World& w) {
            agent = &Place(w, name, feet).AddComponent<engine::NavAgent>();
        });
        return *agent;
    }

    engine::NavWorld* nav = nullptr;
};

}  // namespace nav_test
