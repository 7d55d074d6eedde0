#pragma once
// SceneFixture: the base of the suites that build small scenes in a headless world. It
// owns the TestWorld `t` and builders for plain objects and box colliders; call the
// builders inside TestWorld::Build, so fields are set before the components enable. A
// suite that navigates adds its NavWorld with AddNavWorld: the bake cache then goes to a
// folder of the test's own (`cacheDir`), removed when the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec3.hpp>
#include <string>

#include "tests/support/TestWorld.h"

namespace engine {
class BoxCollider;
class NavWorld;
class SceneObject;
class World;
}  // namespace engine

namespace testing_support {

class SceneFixture : public ::testing::Test {
protected:
    explicit SceneFixture(float frameTime = 1.0f / 60.0f) : t(frameTime) {}
    // Shuts the world down (its systems may still write), then removes the cache folder.
    ~SceneFixture() override;

    // An object on `layer` at `position` from its parent (from the origin when none).
    static engine::SceneObject& Place(engine::World& w, const std::string& name, glm::vec3 position,
                                      engine::SceneObject* parent = nullptr, int layer = 0);
    // A box collider of `size` (full extents) on a new object placed as by Place.
    static engine::BoxCollider& Block(engine::World& w, const std::string& name, glm::vec3 centre,
                                      glm::vec3 size, engine::SceneObject* parent = nullptr,
                                      int layer = 0);

    // Adds the NavWorld system, caching its bakes in `cacheDir`.
    engine::NavWorld& AddNavWorld();

    TestWorld t;
    std::filesystem::path cacheDir;  // empty until AddNavWorld
};

}  // namespace testing_support
