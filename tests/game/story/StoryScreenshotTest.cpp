// The story's first view as a phone shows it, in a window (Xvfb, or SDL's offscreen driver
// without a display), on a 16:9 and a 20:9 screen, the picture read back: outside the south
// wall at night the ladder stands in the middle of the view and the knife is drawn in hand
// at the lower right; the story HUD's boxes and buttons keep clear of each other and of the
// rig's touch controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiRect.h"
#include "game/player/knife.h"
#include "tests/game/support/GameSession.h"
#include "tests/game/support/GameWindow.h"

namespace {

using game_test::GameWindow;

constexpr const char* kFolder = "DM_STORY_SCREENSHOTS";

// Pixels that differ between two pictures inside the box given as fractions of the picture.
int Changed(const engine::Image& a, const engine::Image& b, float x0, float x1, float y0,
            float y1) {
    int n = 0;
    for (int y = static_cast<int>(a.Height() * y0); y < static_cast<int>(a.Height() * y1); ++y) {
        for (int x = static_cast<int>(a.Width() * x0); x < static_cast<int>(a.Width() * x1); ++x) {
            const glm::vec3 d = glm::abs(GameWindow::At(a, x, y) - GameWindow::At(b, x, y));
            if (d.r + d.g + d.b > 0.1f) ++n;
        }
    }
    return n;
}

void Show(engine::SceneObject& o, bool shown) {
    for (auto* mesh : o.GetComponentsInChildren<engine::MeshRenderer>(true))
        mesh->SetEnabled(shown);
}

}  // namespace

TEST(StoryScreenshot, TheLadderStandsInViewTheKnifeIsInHandAndTheHudKeepsClearAtBothShapes) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1600, 720)}) {
        const std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(name);
        game_test::GameSession game;
        game.PlayStory();
        std::unique_ptr<GameWindow> window = GameWindow::Open(game, size);
        if (!window) GTEST_SKIP() << "no GL context here";
        game.Seconds(1.0);  // the knife drawn

        engine::SceneObject* ladder = game.World().Find("Ladder South Wall");
        auto* blade = game.World().FindObjectOfType<game::knife>();
        ASSERT_NE(ladder, nullptr);
        ASSERT_NE(blade, nullptr);
        const engine::Image view = window->Capture();
        GameWindow::Keep(view, kFolder, "start-" + name);
        ASSERT_EQ(view.Width(), size.x);

        Show(*ladder, false);
        const engine::Image noLadder = window->Capture();
        Show(*ladder, true);
        EXPECT_GT(Changed(view, noLadder, 0.4f, 0.6f, 0.3f, 0.75f), size.y * 3 / 2)
            << "the ladder stands in the middle of the view";
        Show(blade->Object(), false);
        const engine::Image noKnife = window->Capture();
        Show(blade->Object(), true);
        EXPECT_GT(Changed(view, noKnife, 0.5f, 0.85f, 0.0f, 0.5f), size.y * 3)
            << "the knife is drawn at the lower right";

        // The story's boxes and buttons against each other and the rig's touch controls.
        const std::vector<std::string> hud{"HealthBox",  "WeaponBox",     "ObjectiveBox",
                                           "Minimap",    "GrenadeButton", "MeleeButton",
                                           "KnifeButton"};
        const std::vector<std::string> controls{
            "Fire Button",   "Aim Button",    "Jump Button",      "Reload Button",
            "Crouch Button", "Switch Button", "Left Fire Button", "PauseButton"};
        for (std::size_t i = 0; i < hud.size(); ++i) {
            const engine::UiRect box = window->RectOf(hud[i]);
            EXPECT_GE(box.min.x, 0.0f) << hud[i];
            EXPECT_LE(box.max.x, static_cast<float>(size.x)) << hud[i];
            EXPECT_LE(box.max.y, static_cast<float>(size.y)) << hud[i];
            for (std::size_t j = i + 1; j < hud.size(); ++j) {
                EXPECT_TRUE(engine::UiRect::Intersect(box, window->RectOf(hud[j])).IsEmpty())
                    << hud[i] << " and " << hud[j];
            }
            for (const std::string& control : controls) {
                EXPECT_TRUE(engine::UiRect::Intersect(box, window->RectOf(control)).IsEmpty())
                    << hud[i] << " and " << control;
            }
        }
    }
}
