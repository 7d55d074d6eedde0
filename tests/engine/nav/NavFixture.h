#pragma once
// A headless world with physics and navigation, a cache folder of its own (removed
// afterwards), and builders for small levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

namespace nav_test {

class NavFixture : public ::testing::Test {
protected:
    NavFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        cacheDir = std::filesystem::temp_directory_path() /
                   ("dunmorrow-nav-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(cacheDir);
        engine::NavBuildSettings settings;
        settings.cacheDirectory = cacheDir.string();
        nav = &t->AddSystem<engine::NavWorld>(settings);
        t->AddSystem<engine::PhysicsWorld>();
    }
    ~NavFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(cacheDir, ec);
    }

    // A box collider under `parent`, its centre at `centre`.
    static engine::BoxCollider& Block(engine::World& w, engine::SceneObject& parent,
                                      const std::string& name, glm::vec3 centre, glm::vec3 size) {
        engine::SceneObject& o = w.CreateObject(name, &parent);
        o.transform.SetPosition(centre);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = size;
        return box;
    }

    // A 30 x 30 m floor with its top at y = 0, under a root "Level" (no surface yet).
    engine::SceneObject& Floor(engine::World& w) {
        engine::SceneObject& level = w.CreateObject("Level");
        Block(w, level, "Floor", glm::vec3(0, -0.5f, 0), glm::vec3(30, 1, 30));
        return level;
    }

    engine::NavAgent& Agent(glm::vec3 feet, const std::string& name = "Agent") {
        engine::NavAgent* agent = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = w.CreateObject(name);
            o.transform.SetPosition(feet);
            agent = &o.AddComponent<engine::NavAgent>();
        });
        return *agent;
    }

    testing_support::TestWorld t{1.0f / 60.0f};
    std::filesystem::path cacheDir;
    engine::NavWorld* nav = nullptr;
};

}  // namespace nav_test
