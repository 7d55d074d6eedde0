/*
 * Shakes a tagged main camera through a world-wide call and checks that a stronger shake wins over
 * a weaker one, that the camera really moves, and that it comes back to its resting pose once the
 * amount has run down to zero.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/services/CameraShake.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(CameraShakeTest, ShakesTheMainCameraUntilTheAmountRunsOutThenRestsWhereItWas) {
    testing_support::TestWorld t;
    app::Host::AddSystems(t.GetWorld(), {});
    framework::CameraShake* shake = nullptr;
    engine::SceneObject* camera = nullptr;
    t.Build([&](engine::World& w) {
        camera = &w.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        // A position away from the origin, so that returning to rest can be told apart from being
        // reset to zero.
        camera->transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
        camera->AddComponent<engine::Camera>();
        shake = &camera->AddComponent<framework::CameraShake>();
    });
    t.Step();
    ASSERT_TRUE(framework::CameraShake::SetAmount(t.GetWorld(), 0.8f));
    framework::CameraShake::SetAmount(t.GetWorld(), 0.2f);  // a weaker one does not cut it
    EXPECT_FLOAT_EQ(shake->amount, 0.8f);
    // Keeps the largest offset over ten frames, because on a single frame the camera may happen to
    // be close to its resting place.
    float moved = 0.0f;
    for (int i = 0; i < 10; ++i) {
        t.Step();
        moved = std::max(
            moved, glm::distance(camera->transform.LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f)));
    }
    EXPECT_GT(moved, 0.01f);
    t.Advance(1.0);
    EXPECT_FLOAT_EQ(shake->amount, 0.0f);
    // One more frame after the amount reaches zero gives the shake the chance to put the camera
    // back.
    t.Step();
    EXPECT_NEAR(glm::distance(camera->transform.LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f,
                1e-5f);
    EXPECT_NEAR(camera->transform.LocalEulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
