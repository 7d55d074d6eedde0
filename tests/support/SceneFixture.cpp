/*
 * Builds scene pieces for test suites and cleans up after them. Block goes through Place, so
 * colliders and plain objects share the same parent, position and layer handling. AddNavWorld
 * records a cache folder in `cacheDir`, and the destructor uses that same field to decide whether
 * there is anything to delete.
 */
#include "tests/support/SceneFixture.h"

#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"

namespace testing_support {

SceneFixture::~SceneFixture() {
    t->Shutdown();
    if (cacheDir.empty()) return;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(cacheDir, ec);
}

engine::SceneObject& SceneFixture::Place(engine::World& w, const std::string& name,
                                         glm::vec3 position, engine::SceneObject* parent,
                                         int layer) {
    engine::SceneObject& o = w.CreateObject(name, parent);
    o.transform.SetLocalPosition(position);
    o.SetLayer(layer);
    return o;
}

engine::BoxCollider& SceneFixture::Block(engine::World& w, const std::string& name,
                                         glm::vec3 centre, glm::vec3 size,
                                         engine::SceneObject* parent, int layer) {
    auto& box = Place(w, name, centre, parent, layer).AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

engine::NavWorld& SceneFixture::AddNavWorld() {
    // The process id keeps suites run side by side apart; the test name, tests in one run.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Needs a running test, since gtest gives a null test info outside one.
    cacheDir = std::filesystem::temp_directory_path() /
               ("dunmorrow-nav-" + std::to_string(::getpid()) + "-" + info->name());
    // Process ids get reused, so an old folder may have this name; clearing it makes the bake
    // start from an empty cache.
    std::filesystem::remove_all(cacheDir);
    engine::NavBuildSettings settings;
    settings.cacheDirectory = cacheDir.string();
    return t->AddSystem<engine::NavWorld>(settings);
}

}  // namespace testing_support
