/*
 * Checks two components by stepping a headless world and reading back what they left behind. The
 * first test pins how a frame-time readout is smoothed and formatted; the second pins which
 * textures, colours, sky and scenery objects follow from the chosen environment. Both build their
 * objects inside Build and keep raw pointers to what the world owns, so those pointers are good
 * only while `t` lives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "game/mission/FPSDisplay.h"
#include "game/mission/um_EnvirementManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiDriver.h"

using engine::SceneObject;
using engine::World;
using testing_support::TestWorld;

TEST(FPSDisplay, SettlesOnTheSteadyFrameTimeInRealTimeEvenWithTheGameStopped) {
    TestWorld t;
    testing_support::UiDriver::Install(t.GetWorld());
    game::FPSDisplay* display = nullptr;
    t.Build([&](World& w) { display = &w.CreateObject("FPS").AddComponent<game::FPSDisplay>(); });
    // With game time stopped, a readout fed by scaled time could not settle on 16.7 ms.
    t.SetTimeScale(0.0f);
    // Each frame closes a tenth of the gap, so 300 frames leave 0.9^300 of it, about 2e-14: the
    // starting value no longer matters.
    t.Step(300, 1.0f / 60.0f);
    EXPECT_EQ(game::FPSDisplay::Format(display->deltaTime), "16.7 ms (60 fps)");
    // One slow frame moves the smoothed time a tenth of the way.
    const float before = display->deltaTime;
    t.Step(1, 0.1f);
    // Worked through: from about 0.0167 the gap to 0.1 is 0.0833, a tenth of that is 0.0083, so
    // the smoothed time ends near 0.025.
    EXPECT_NEAR(display->deltaTime, before + (0.1f - before) * 0.1f, 1e-5f);
}

TEST(um_EnvirementManager, DressesTheRoadEachFrameAndKeepsTheSnowSkyInTheForest) {
    TestWorld t;
    t->AddSystem<engine::RenderSettings>();
    auto snowSky = std::make_shared<engine::SkyMaterial>("Snow Sky", glm::vec4(0.9f));
    auto road = std::make_shared<engine::Material>("Road");
    auto sides = std::make_shared<engine::Material>("Road Sides");
    // Each call makes a new image, so the pointer comparisons below can tell the four textures
    // apart although their sizes are equal.
    auto image = [] { return std::make_shared<engine::Image>(2, 2); };
    game::um_EnvirementManager* env = nullptr;
    SceneObject *snowFall = nullptr, *snowThings = nullptr, *forestThings = nullptr;
    t.Build([&](World& w) {
        snowFall = &w.CreateObject("SnowFall");
        snowThings = &w.CreateObject("SnowThings");
        forestThings = &w.CreateObject("ForestThings");
        env = &w.CreateObject("Environment").AddComponent<game::um_EnvirementManager>();
        env->EnvirementName = game::um_EName::Forest;
        env->SnowSkyBox = snowSky;
        // A forest sky that differs from the snow sky, so the sky check below can fail if the
        // environment ever picks it.
        env->ForestSkyBox = std::make_shared<engine::SkyMaterial>("Forest Sky", glm::vec4(0.2f));
        env->Road = road;
        env->RoadSides = sides;
        env->SnowTexture = image();
        env->SnowRoadTexture = image();
        env->ForestRoadTexture = image();
        env->ForestSideTexture = image();
        env->SnowFall = snowFall;
        env->SnowEnvirementEelemets = snowThings;
        env->ForestEnvirementElements = forestThings;
    });
    t.Step();
    EXPECT_EQ(t->System<engine::RenderSettings>()->Sky(), snowSky) << "whatever the environment";
    EXPECT_EQ(road->MainTexture(), env->ForestRoadTexture);
    EXPECT_EQ(road->Color(), glm::vec4(0.4f, 0.4f, 0.4f, 1.0f));
    EXPECT_EQ(sides->MainTexture(), env->ForestSideTexture);
    EXPECT_FALSE(snowFall->ActiveSelf());
    EXPECT_FALSE(snowThings->ActiveSelf());
    EXPECT_TRUE(forestThings->ActiveSelf());

    // Changed on the live component with no rebuild: one further frame has to swap textures, tint
    // and scenery.
    env->EnvirementName = game::um_EName::Snow;
    t.Step();
    EXPECT_EQ(road->MainTexture(), env->SnowRoadTexture);
    EXPECT_EQ(road->Color(), glm::vec4(0.55f, 0.55f, 0.55f, 1.0f));
    EXPECT_EQ(sides->MainTexture(), env->SnowTexture);
    EXPECT_TRUE(snowFall->ActiveSelf());
    EXPECT_TRUE(snowThings->ActiveSelf());
    EXPECT_FALSE(forestThings->ActiveSelf());

    // The log line is expected from the deactivation itself, as no frame is stepped before the
    // check.
    env->Object().SetActive(false);
    EXPECT_TRUE(t.Captured().Contains("script was removed"));
}
