// Every screen a player meets, on every landscape phone shape: what a thumb presses lies
// inside the safe area, and no two pressable things lie on each other. Headless, the screen
// is only the overlay's size and insets; the layout is what a window would draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "framework/touch/TouchButton.h"
#include "tests/game/support/GameSession.h"

namespace {

// Size and insets are in screen pixels. Rows that give no insets have the whole screen as their
// safe area.
struct Shape {
    const char* name;
    glm::ivec2 size;
    engine::Overlay::Insets insets{};
};

const Shape kShapes[] = {
    {"4:3", {1440, 1080}},
    {"16:9", {1920, 1080}},
    {"18:9", {2160, 1080}},
    {"19.5:9", {2340, 1080}},
    {"20:9", {2400, 1080}},
    {"21:9", {2520, 1080}},
    // A notch on the left and rounded corners at the bottom.
    {"20:9 notch", {2400, 1080}, {110.0f, 0.0f, 40.0f, 30.0f}},
    // A small old phone: the canvas must not need more pixels than the screen has.
    {"4:3 small", {1024, 768}},
};

// The path names the widget in a failure message; the rectangle is the part that takes part in the
// comparisons.
struct Widget {
    std::string path;
    engine::UiRect rect;
};

// A widget's rectangle as a thumb can reach it: clipped by every mask above it (a scroll
// view shows only part of its list).
engine::UiRect Reachable(const engine::SceneObject& object) {
    // The walk goes up to the root, because masks can be nested and each one cuts further. A
    // button from y = 0 to 100 under a mask from 60 to 500 keeps 60 to 100; one scrolled wholly
    // out of view ends up empty.
    engine::UiRect rect = object.GetComponent<engine::RectTransform>()->ScreenRect();
    for (const engine::SceneObject* up = object.Parent(); up; up = up->Parent()) {
        if (up->GetComponent<engine::RectMask>())
            rect = engine::UiRect::Intersect(
                rect, up->GetComponent<engine::RectTransform>()->ScreenRect());
    }
    return rect;
}

// Every button and touch button a player could press now, and the named read-outs that
// must stay clear of them.
std::vector<Widget> Pressable(engine::World& world, const std::vector<std::string>& readOuts) {
    std::vector<Widget> found;
    world.ForEachObject([&](engine::SceneObject& o) {
        if (!o.ActiveInHierarchy() || !o.GetComponent<engine::RectTransform>()) return;
        bool pressable = false;
        // An object may carry several buttons, and one that can be pressed is enough. It is still
        // added once, since a second entry would count as lying on the first.
        for (engine::Button* b : o.GetComponents<engine::Button>())
            pressable = pressable || (b->IsEnabled() && b->IsInteractable());
        for (framework::TouchButton* b : o.GetComponents<framework::TouchButton>())
            pressable = pressable || b->IsEnabled();
        if (!pressable) return;
        const engine::UiRect rect = Reachable(o);
        // Entries scrolled out of their list are dropped here; otherwise they would be held
        // against the safe area although no thumb can reach them.
        if (!rect.IsEmpty()) found.push_back({o.Path(), rect});
    });
    // Read-outs are taken whole, without the masks. A name listed here must not belong to a
    // pressable widget, which would then be in the list twice and overlap itself.
    for (const std::string& name : readOuts) {
        for (engine::SceneObject* o : engine::UiQuery::Objects(world, name))
            found.push_back({o->Path(), o->GetComponent<engine::RectTransform>()->ScreenRect()});
    }
    return found;
}

// Checks the screen that is open now, so the caller must let it finish opening first. The names in
// readOuts join the same comparisons as the buttons.
void ExpectFits(engine::World& world, const Shape& shape, const char* screen,
                const std::vector<std::string>& readOuts = {}) {
    const glm::vec4 safe = world.System<engine::Overlay>()->SafeArea();
    const std::vector<Widget> widgets = Pressable(world, readOuts);
    // With no widgets both loops would pass without checking anything, so a screen that failed to
    // open is caught here.
    EXPECT_GE(widgets.size(), 2u) << screen;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const engine::UiRect& a = widgets[i].rect;
        // The safe area holds its minimum in x and y and its maximum in z and w. Half a pixel is
        // allowed for rounding: with the notch of 110, a left edge at 109.6 passes and one at
        // 109.4 fails.
        const bool inside = a.min.x >= safe.x - 0.5f && a.min.y >= safe.y - 0.5f &&
                            a.max.x <= safe.z + 0.5f && a.max.y <= safe.w + 0.5f;
        EXPECT_TRUE(inside) << shape.name << ", " << screen << ": " << widgets[i].path << " at ("
                            << a.min.x << ", " << a.min.y << ")-(" << a.max.x << ", " << a.max.y
                            << ") leaves the safe area";
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            EXPECT_TRUE(engine::UiRect::Intersect(a, widgets[j].rect).IsEmpty())
                << shape.name << ", " << screen << ": " << widgets[i].path << " lies on "
                << widgets[j].path;
        }
    }
}

}  // namespace

// Each shape gets a new session and walks the menus in the order a player does. A screen is
// checked before the press that leaves it, and the presses are asserted because every later screen
// depends on them.
TEST(PhoneShapes, EveryScreenFitsTheSafeAreaWithNoPressableWidgetOnAnother) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        game_test::GameSession game;
        auto* overlay = game.World().System<engine::Overlay>();
        overlay->SetScreenSize(shape.size);
        overlay->SetSafeAreaInsets(shape.insets);
        // With medikits in the store the HUD shows the Use button in that slot, not the Buy
        // button.
        game.Store().SetInt("TotalMedikits", 2);
        game.Frames(1);

        ExpectFits(game.World(), shape, "main menu", {"TotalCash"});
        ASSERT_TRUE(game.Press("PlayButton"));
        game.Seconds(0.5);
        ExpectFits(game.World(), shape, "armory");
        ASSERT_TRUE(game.Press("ArmoryPlayButton"));
        game.Seconds(0.5);
        ExpectFits(game.World(), shape, "mode menu");
        ASSERT_TRUE(game.Press("MissionModeButton"));
        ASSERT_TRUE(game.Press("ModePlayButton"));
        game.Seconds(0.5);
        ExpectFits(game.World(), shape, "chapters");
        ASSERT_TRUE(game.Press("Chapter1Button"));
        ASSERT_TRUE(game.Press("ChapterPlayButton"));
        game.Seconds(0.5);
        ExpectFits(game.World(), shape, "missions");
        ASSERT_TRUE(game.Press("Mission1Button"));
        ASSERT_TRUE(game.Press("MissionStartButton"));
        // The mission has to load before the HUD exists, hence the longer wait and the assertion
        // after it.
        game.Seconds(3.0);
        ASSERT_TRUE(game.Shown("HudMenu"));
        ExpectFits(game.World(), shape, "HUD", {"HealthBox", "WeaponBox", "Minimap"});
        ASSERT_TRUE(game.Press("PauseButton"));
        game.Frames(2);
        ExpectFits(game.World(), shape, "pause menu");
    }
}

TEST(PhoneShapes, TheCanvasFitsItsReferenceWholeAndScalesByTheShorterSide) {
    game_test::GameSession game;
    auto* overlay = game.World().System<engine::Overlay>();
    std::vector<engine::Canvas*> canvases;
    game.World().ForEachObject([&](engine::SceneObject& o) {
        if (auto* c = o.GetComponent<engine::Canvas>()) canvases.push_back(c);
    });
    ASSERT_FALSE(canvases.empty());
    // The first canvas found stands for the others.
    const engine::Canvas& canvas = *canvases.front();
    struct Case {
        glm::ivec2 screen;
        engine::Overlay::Insets insets;
        float scale;
        glm::vec2 size;  // canvas units
    };
    // The reference is 1280 x 720 and the smaller of the two ratios is the scale. For 1440 x 1080
    // these are 1440 / 1280 = 1.125 and 1080 / 720 = 1.5, so the scale is 1.125 and the canvas
    // 1280 x 960 units. An inset of 120 on a width of 2400 leaves 2280 pixels, and 2280 / 1.5 =
    // 1520 units.
    const Case cases[] = {
        {{1920, 1080}, {}, 1.5f, {1280, 720}},
        {{2400, 1080}, {}, 1.5f, {1600, 720}},
        {{1440, 1080}, {}, 1.125f, {1280, 960}},
        {{2400, 1080}, {120, 0, 0, 0}, 1.5f, {1520, 720}},
        {{1920, 1080}, {0, 0, 2000, 0}, 1.5f, {1280, 720}},  // no area left: ignored
    };
    // No frame runs after the change, so the canvas has to work out its scale and size from the
    // overlay when asked.
    for (const Case& c : cases) {
        overlay->SetScreenSize(c.screen);
        overlay->SetSafeAreaInsets(c.insets);
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.Size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas.Size().y, c.size.y, 0.01f);
        // The canvas begins at the edge of the safe area, not of the screen: 120 pixels in for the
        // fourth case.
        EXPECT_FLOAT_EQ(canvas.RootPlacement().screen.min.x,
                        c.insets.left < 2000 ? c.insets.left : 0);
    }
}
