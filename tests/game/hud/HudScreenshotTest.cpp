// The HUD of mission 1 as a phone shows it: the game in a window (Xvfb, or SDL's offscreen
// driver without a display), the picture read back. The health bar reads top left, the
// minimap top right, the consumables and the touch controls at the thumbs, none covering
// another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "tests/game/support/GameSession.h"

namespace {

glm::vec3 At(const engine::Image& image, glm::vec2 fromBottomLeft) {
    const int x = static_cast<int>(fromBottomLeft.x);
    const int y = image.Height() - 1 - static_cast<int>(fromBottomLeft.y);
    return glm::vec3(image.At(x, y)) / 255.0f;
}

engine::UiRect RectOf(engine::World& world, std::string_view name) {
    std::vector<engine::SceneObject*> found = engine::UiQuery::Objects(world, name);
    EXPECT_EQ(found.size(), 1u) << name;
    if (found.empty()) return {};
    return found.front()->GetComponent<engine::RectTransform>()->ScreenRect();
}

}  // namespace

TEST(HudScreenshot, MissionOneShowsTheHealthBarTheMinimapAndTheThumbControlsApart) {
    game_test::GameSession game;
    engine::WindowOptions options;
    options.vsync = false;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) GTEST_SKIP() << "no GL context here";
    auto& renderer = game.World().AddSystem<engine::Renderer>(std::move(window));
    ASSERT_TRUE(renderer.Ready());
    game.Store().SetInt("TotalMedikits", 2);
    game.PlayMission(1);
    game.Seconds(0.5);

    renderer.RequestCapture();
    game.Frames(1);
    std::optional<engine::Image> shot = renderer.TakeCapture();
    ASSERT_TRUE(shot);
    if (const char* keep = std::getenv("DM_HUD_SCREENSHOT"))
        engine::ImageFile::SavePng(*shot, keep);
    ASSERT_EQ(shot->Width(), 1280);

    // The bar's fill is the health red, across the top left.
    const engine::UiRect bar = RectOf(game.World(), "HealthBar");
    const glm::vec3 fill = At(*shot, bar.Center());
    EXPECT_GT(fill.r, 0.7f);
    EXPECT_LT(fill.g, 0.35f);
    EXPECT_LT(bar.Center().x, 400.0f);
    EXPECT_GT(bar.Center().y, 650.0f);

    // Nothing a thumb presses lies on another.
    std::vector<std::string> pressable = {
        "PauseButton", "MoreOptionsButton", "UseGrenadeButton", "UseMedikitButton",
        "Minimap",     "HealthBox",         "WeaponBox",        "Fire Button",
        "Aim Button",  "Jump Button",       "Reload Button",    "Crouch Button",
        "Use Button",  "Switch Button",     "Left Fire Button"};
    for (std::size_t i = 0; i < pressable.size(); ++i) {
        const engine::UiRect a = RectOf(game.World(), pressable[i]);
        for (std::size_t j = i + 1; j < pressable.size(); ++j) {
            const engine::UiRect b = RectOf(game.World(), pressable[j]);
            const bool apart = engine::UiRect::Intersect(a, b).IsEmpty();
            EXPECT_TRUE(apart) << pressable[i] << " and " << pressable[j];
        }
    }
}

TEST(HudScreenshot, APhoneShapedWindowShowsTheViewToBothEdgesWithNoBlackBars) {
    game_test::GameSession game;
    engine::WindowOptions options;
    options.vsync = false;
    options.width = 1600;  // 20:9
    options.height = 720;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) GTEST_SKIP() << "no GL context here";
    auto& renderer = game.World().AddSystem<engine::Renderer>(std::move(window));
    ASSERT_TRUE(renderer.Ready());
    game.PlayMission(1);
    game.Seconds(0.5);

    renderer.RequestCapture();
    game.Frames(1);
    std::optional<engine::Image> shot = renderer.TakeCapture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 1600);
    // Down both edges (clear of the HUD's boxes at the top), the scene's sky or ground.
    for (float x : {1.0f, 1598.0f}) {
        for (float y : {100.0f, 360.0f, 560.0f}) {
            const glm::vec3 c = At(*shot, {x, y});
            EXPECT_GT(c.r + c.g + c.b, 0.1f) << "black at " << x << ", " << y;
        }
    }
}
