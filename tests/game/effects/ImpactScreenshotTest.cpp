// Rounds landing as a phone shows them: mission 11 in a window (Xvfb, or SDL's offscreen
// driver without a display), the player five metres from the rocket launcher, a spread of
// rounds over it and the ground and walls around it. Sparks fly off the metal at once and
// are gone half a second later (the dust then hangs where the rounds struck snow and wall,
// kept for the eye), and the holes stay dark on every surface; on a 16:9 and a 20:9 screen.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "framework/damage/ImpactSurface.h"
#include "framework/weapons/ImpactEffects.h"
#include "tests/game/effects/TargetInView.h"

namespace {

using game_test::GameWindow;

constexpr const char* kFolder = "DM_EXPLOSION_SCREENSHOTS";
// What the player's rounds hit: all but the player and what ignores rays.
constexpr engine::LayerMask kMask =
    ~(engine::Layers::Bit(engine::Layers::kIgnoreRaycast) | engine::Layers::Bit(11));

struct Counts {
    int sparks = 0;  // hot yellow-white, brighter than before
    int dark = 0;    // much darker than before: holes (and shadowed dust)
};

Counts Count(const engine::Image& shot, const engine::Image& before) {
    Counts n;
    // The middle of the view, clear of the controls at the sides and bottom.
    const int x0 = shot.Width() / 2 - shot.Height() / 3, x1 = shot.Width() / 2 + shot.Height() / 3;
    for (int y = shot.Height() / 3; y < shot.Height() * 5 / 6; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec3 c = GameWindow::At(shot, x, y), b = GameWindow::At(before, x, y);
            const float now = c.r + c.g + c.b, was = b.r + b.g + b.b;
            if (c.r > 0.85f && c.g > 0.55f && c.b < c.g && now > was + 0.3f) ++n.sparks;
            if (now < was - 0.6f) ++n.dark;
        }
    }
    return n;
}

}  // namespace

TEST(ImpactScreenshot, RoundsThrowSparksOffMetalDustOffTheGroundAndLeaveHoles) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1600, 720)}) {
        const std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(name);
        game_test::GameSession game;
        engine::SceneObject* target = nullptr;
        std::unique_ptr<GameWindow> window = game_test::TargetInView(game, size, 5.0f, target);
        if (HasFailure()) return;
        if (!window) GTEST_SKIP() << "no GL context here";
        engine::World& world = game.World();
        const glm::vec3 aim = target->transform.Position();
        const engine::Image before = window->Capture();

        // A fan of rounds from the eye: over the target, the ground before it and beyond.
        const engine::Camera* camera = engine::Camera::Main(world);
        ASSERT_NE(camera, nullptr);
        const glm::vec3 eye = camera->GetTransform().Position();
        auto& physics = *world.System<engine::PhysicsWorld>();
        auto& effects = framework::ImpactEffects::Of(world);
        int metal = 0, other = 0;
        for (int i = -7; i <= 7; ++i) {
            for (int j = -3; j <= 2; ++j) {
                const glm::vec3 to =
                    aim + glm::vec3(0.5f * static_cast<float>(i), 0.5f * static_cast<float>(j), 0);
                const auto hit = physics.Raycast(eye, glm::normalize(to - eye), 60.0f, kMask,
                                                 engine::QueryTriggers::Ignore);
                if (!hit || !hit->object) continue;
                const auto kind = framework::ImpactSurface::Of(*hit->object);
                ++(kind == framework::ImpactSurface::Kind::Metal ? metal : other);
                effects.Hit(world, kind, hit->point, hit->normal);
            }
        }
        EXPECT_GT(metal, 5);
        EXPECT_GT(other, 5);
        game.Seconds(0.05);
        const engine::Image sparks = window->Capture();
        GameWindow::Keep(sparks, kFolder, "impact-sparks-" + name);
        game.Seconds(0.45);
        const engine::Image dust = window->Capture();
        GameWindow::Keep(dust, kFolder, "impact-dust-" + name);
        game.Seconds(2.0);
        const engine::Image holes = window->Capture();
        GameWindow::Keep(holes, kFolder, "impact-holes-" + name);

        // Snow thrown up over snow hardly shows: the dust is looked at by eye, not counted.
        const Counts s = Count(sparks, before), u = Count(dust, before), h = Count(holes, before);
        EXPECT_GT(s.sparks, 40) << "sparks off the metal";
        EXPECT_LT(u.sparks, s.sparks / 4) << "gone in a fraction of a second";
        EXPECT_GT(h.dark, 60) << "the holes stay";
    }
}
