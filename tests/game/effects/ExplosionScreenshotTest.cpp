// A mission target blowing up as a phone shows it: mission 11 in a window (Xvfb, or SDL's
// offscreen driver without a display), the player looking at the rocket launcher from a
// dozen metres, the picture read back. Fire shows where the target stood a moment after
// the blast, dark smoke over it a second later; on a 16:9 and a 20:9 screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "game/effects/ExplodeableObject.h"
#include "tests/game/effects/TargetInView.h"

namespace {

using game_test::GameWindow;

constexpr const char* kFolder = "DM_EXPLOSION_SCREENSHOTS";

bool Fiery(glm::vec3 c) {
    return c.r > 0.8f && c.g > 0.3f && c.g < c.r - 0.12f && c.b < 0.55f;
}

struct Counts {
    int fire = 0;
    int smoke = 0;  // darker than before and without colour
};

// Over the middle of the view, where the target stands.
Counts Count(const engine::Image& shot, const engine::Image& before) {
    Counts n;
    const int x0 = shot.Width() / 2 - shot.Height() / 2, x1 = shot.Width() / 2 + shot.Height() / 2;
    for (int y = shot.Height() / 4; y < shot.Height(); ++y) {  // the upper three quarters
        for (int x = x0; x < x1; ++x) {
            const glm::vec3 c = GameWindow::At(shot, x, y), b = GameWindow::At(before, x, y);
            if (Fiery(c)) ++n.fire;
            const float grey = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
            if (grey < 0.06f && (b.r + b.g + b.b) - (c.r + c.g + c.b) > 0.45f) ++n.smoke;
        }
    }
    return n;
}

}  // namespace

TEST(ExplosionScreenshot, ATargetBlowsUpInFireThenSmokeAtSixteenAndTwentyByNine) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1600, 720)}) {
        const std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(name);
        game_test::GameSession game;
        engine::SceneObject* target = nullptr;
        // Twelve metres off, looking at it.
        std::unique_ptr<GameWindow> window = game_test::TargetInView(game, size, 12.0f, target);
        if (HasFailure()) return;
        if (!window) GTEST_SKIP() << "no GL context here";

        const engine::Image before = window->Capture();
        GameWindow::Keep(before, kFolder, "target-" + name);
        target->GetComponent<game::ExplodeableObject>()->ApplyDamage(10000.0f);
        game.Seconds(0.35);
        const engine::Image blast = window->Capture();
        GameWindow::Keep(blast, kFolder, "explosion-" + name);
        game.Seconds(1.2);
        const engine::Image after = window->Capture();
        GameWindow::Keep(after, kFolder, "smoke-" + name);

        ASSERT_EQ(blast.Width(), size.x);
        const Counts none = Count(before, before), fire = Count(blast, before),
                     smoke = Count(after, before);
        EXPECT_LT(none.fire, 50);
        EXPECT_GT(fire.fire, 4000) << "fire where the target stood";
        EXPECT_GT(smoke.smoke, 4000) << "smoke over it";
    }
}
