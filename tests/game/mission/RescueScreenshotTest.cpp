// A rescue as a phone shows it: mission 6 in a window (Xvfb, or SDL's offscreen driver
// without a display), on a 16:9 and a 20:9 screen, the picture read back. The player looks
// at the first hostage across its hut: the figure kneels, bound, in the middle of the view, the HUD
// counts two hostages, the minimap shows their dots and the extraction point on its rim.
// Stepping up to the hostage frees it: the count drops to one and the hostage moves off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshRenderer.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/MinimapMarker.h"
#include "game/core/Constants.h"
#include "game/mission/MoveTrigger.h"
#include "game/npc/AI.h"
#include "tests/game/support/GameSession.h"
#include "tests/game/support/GameWindow.h"

namespace {

using game_test::GameWindow;
using Kind = framework::MinimapMarker::Kind;

constexpr const char* kFolder = "DM_RESCUE_SCREENSHOTS";

// Pixels of a marker's colour inside a screen rectangle.
int CountColour(const engine::Image& shot, const engine::UiRect& rect, Kind kind) {
    const glm::vec3 want = glm::vec3(framework::MinimapMarker::ColorOf(kind));
    int n = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
            const glm::vec3 d = GameWindow::At(shot, x, y) - want;
            if (std::abs(d.r) < 0.06f && std::abs(d.g) < 0.06f && std::abs(d.b) < 0.06f) ++n;
        }
    }
    return n;
}

// Pixels that differ between two pictures over the middle third of the view.
int Changed(const engine::Image& a, const engine::Image& b) {
    int n = 0;
    for (int y = a.Height() / 6; y < a.Height() * 5 / 6; ++y) {
        for (int x = a.Width() / 3; x < a.Width() * 2 / 3; ++x) {
            const glm::vec3 d = glm::abs(GameWindow::At(a, x, y) - GameWindow::At(b, x, y));
            if (d.r + d.g + d.b > 0.15f) ++n;
        }
    }
    return n;
}

void ShowFigure(engine::SceneObject& hostage, bool shown) {
    for (auto* mesh : hostage.GetComponentsInChildren<engine::MeshRenderer>())
        mesh->SetEnabled(shown);
}

}  // namespace

TEST(RescueScreenshot,
     TheBoundHostageKneelsInViewAndTheHudCountsItsRescueAtSixteenAndTwentyByNine) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1600, 720)}) {
        const std::string name = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(name);
        game_test::GameSession game;
        game.Store().SetInt("UnlockedLevels", 5);
        game.PlayMission(6);
        std::unique_ptr<GameWindow> window = GameWindow::Open(game, size);
        if (!window) GTEST_SKIP() << "no GL context here";

        std::vector<game::MoveTrigger*> triggers =
            game.World().FindObjectsOfType<game::MoveTrigger>(true);
        ASSERT_EQ(triggers.size(), 2u);
        game::MoveTrigger& first = *triggers[0];
        ASSERT_TRUE(first.isStartingTrigger);
        game::AI& hostage = *first.npcToMove;
        const glm::vec3 other = triggers[1]->npcToMove->Position();
        auto* motor = game.World().FindObjectOfType<framework::PlayerMotor>();
        game.World().FindObjectOfType<framework::PlayerVitals>()->blocking = true;

        // Across the hut, halfway to the other hostage: out of both triggers' reach.
        const auto LookFrom = [&](glm::vec3 from) {
            const glm::vec3 d = hostage.Position() - from;
            motor->Teleport(from, glm::degrees(std::atan2(d.x, d.z)));
        };
        LookFrom((hostage.Position() + other) * 0.5f);
        game.Seconds(0.5);
        ASSERT_FALSE(first.moved);

        const engine::Image held = window->Capture();
        GameWindow::Keep(held, kFolder, "held-" + name);
        ShowFigure(hostage.Object(), false);
        const engine::Image empty = window->Capture();
        ShowFigure(hostage.Object(), true);
        ASSERT_EQ(held.Width(), size.x);
        EXPECT_GT(Changed(held, empty), held.Height() * held.Height() / 120)
            << "the hostage kneels in the middle of the view";

        const engine::UiRect minimap = window->RectOf("Minimap");
        EXPECT_GT(CountColour(held, minimap, Kind::Hostage), 40) << "both hostages' dots";
        EXPECT_GT(CountColour(held, minimap, Kind::Goal), 40) << "the extraction point";
        const engine::UiRect box = window->RectOf("HostagesBox");
        EXPECT_GE(box.min.x, 0.0f);
        EXPECT_LE(box.max.x, static_cast<float>(size.x));
        EXPECT_EQ(game.Text("HostagesLeft"), "2");
        EXPECT_EQ(game.Text("ObjectiveText").find("HOSTAGE"), std::string::npos)
            << "the box alone counts the hostages";
        EXPECT_GT(CountColour(held, window->RectOf("HostageDot"), Kind::Hostage), 60);
        for (const char* control : {"HealthBox", "Minimap", "WeaponBox", "PauseButton",
                                    "Left Fire Button", "Fire Button", "Use Button"}) {
            EXPECT_TRUE(engine::UiRect::Intersect(box, window->RectOf(control)).IsEmpty())
                << control;
        }

        // Up to it: freed, it sets off for the pad.
        const glm::vec3 start = hostage.Position();
        LookFrom(start + glm::normalize((other - start) * glm::vec3(1, 0, 1)) * 1.4f);
        game.Seconds(1.5);
        EXPECT_TRUE(first.moved);
        EXPECT_EQ(game.Text("HostagesLeft"), "1");
        EXPECT_FALSE(game.Shown("ObjectivePanel")) << "only the hostages are left";
        const engine::Image freed = window->Capture();
        GameWindow::Keep(freed, kFolder, "freed-" + name);
        EXPECT_GT(glm::distance(hostage.Position(), start), 1.0f) << "on its way out";
        EXPECT_GT(CountColour(freed, window->RectOf("HostageDot"), Kind::Hostage), 60);
    }
}
