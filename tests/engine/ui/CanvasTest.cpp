#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "tests/engine/ui/UiScene.h"

using namespace engine;
using ui_test::Meshes;
using ui_test::UiScene;

namespace {

void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

}  // namespace

TEST(CanvasLayout, AnchorsPivotAndSizeDeltaPlaceARectInItsParent) {
    UiScene s;
    SceneObject& panel = s.Rect("Panel", {0, 0}, {0, 0});
    panel.GetComponent<RectTransform>()->Stretch(100, 50, 100, 50);  // 1080 x 620
    ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), {100, 50}, {1180, 670});

    SceneObject& close = s.t->CreateObject("Close", &panel);
    auto& rt = close.AddComponent<RectTransform>();
    rt.Place({1, 1}, {-10, -10}, {40, 40});  // top right corner, inset
    ExpectRect(rt.ScreenRect(), {1130, 620}, {1170, 660});

    // The object's scale works about its pivot, on its children too.
    panel.transform.SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), {370, 205}, {910, 515});
    ExpectRect(rt.ScreenRect(), {885, 490}, {905, 510});
    EXPECT_NEAR(rt.Size().x, 40.0f, 0.01f);
}

TEST(CanvasLayout, ScalesFromTheReferenceResolutionToTheScreen) {
    UiScene s;
    auto& canvas = *s.canvas->GetComponent<Canvas>();
    SceneObject& play = s.Rect("Play", {0, 0}, {0, 0});
    auto& rt = *play.GetComponent<RectTransform>();
    rt.Place({0.5f, 0.5f}, {100, 50}, {200, 100});
    SceneObject& back = s.Rect("Back", {0, 0}, {0, 0});
    auto& backRt = *back.GetComponent<RectTransform>();
    backRt.Place({1, 0}, {-20, 20}, {100, 40});

    // Same aspect, 1.5 times the pixels: everything 1.5 times larger.
    s.Screen().SetScreenSize({1920, 1080});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
    ExpectRect(rt.ScreenRect(), {960 + 150 - 150, 540 + 75 - 75}, {960 + 150 + 150, 540 + 75 + 75});

    // A wider phone matched on height: the same scale, more canvas; corner anchors stay in the
    // corner.
    s.Screen().SetScreenSize({2400, 1080});
    canvas.SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
    EXPECT_NEAR(canvas.Size().x, 1600.0f, 0.01f);
    ExpectRect(backRt.ScreenRect(), {2400 - 30 - 150, 30}, {2400 - 30, 30 + 60});

    // A touch lands where the rectangle is drawn.
    int clicks = 0;
    play.AddComponent<UiImage>();
    play.AddComponent<Button>().onClick.Add([&] { ++clicks; });
    s.t.Step();
    glm::vec2 centre = rt.ScreenRect().Center();
    EXPECT_EQ(s.Ui().PressHandlerAt(centre), play.GetComponent<Button>());
    EXPECT_TRUE(testing_support::UiDriver::Press(s.t, "Play"));
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasLayout, DrawsInHierarchyOrderAndSkipsInactiveObjects) {
    UiScene s;
    SceneObject& back = s.Panel("Back", {640, 360}, {1280, 720});
    SceneObject& front = s.Panel("Front", {640, 360}, {100, 100});
    s.Panel("Badge", {10, 10}, {20, 20}, &back);
    back.GetComponent<UiImage>()->SetColor({1, 0, 0, 1});
    front.GetComponent<UiImage>()->SetColor({0, 0, 1, 1});
    s.t.Step();
    const auto meshes = Meshes(s.Screen());
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[0].vertices[0].color, glm::vec4(1, 0, 0, 1));  // Back
    EXPECT_EQ(meshes[2].vertices[0].color, glm::vec4(0, 0, 1, 1));  // Front, after Back's child
    back.SetActive(false);
    s.t.Step();
    EXPECT_EQ(Meshes(s.Screen()).size(), 1u);
}

namespace {

// Draws one flat rectangle over its placement and counts its draws.
class CountingGraphic : public Graphic {
public:
    int draws = 0;
    bool everyFrame = false;
    void Draw(UiDrawContext& context, const UiPlacement& placement) override {
        ++draws;
        context.mesh->AddRect(placement.screen.min, placement.screen.max, DrawColor());
    }
    bool RedrawsEveryFrame() const override { return everyFrame; }
};

// Where the overlay drew the rectangle of colour `color`, if anywhere.
std::optional<UiRect> DrawnRect(const Overlay& overlay, glm::vec4 color) {
    for (const ui_test::QueuedMesh& m : Meshes(overlay)) {
        if (m.vertices.empty() || m.vertices[0].color != color) continue;
        UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const OverlayVertex& v : m.vertices) {
            r.min = glm::min(r.min, v.position);
            r.max = glm::max(r.max, v.position);
        }
        return r;
    }
    return std::nullopt;
}

}  // namespace

// The layout is kept between frames; whatever changes what the screen shows must show on
// the next frame, whether a hook, a setter or nothing at all tells the interface about it.
TEST(CanvasLayout, AKeptLayoutShowsEveryKindOfChangeOnTheNextFrame) {
    const glm::vec4 red{1, 0, 0, 1};
    struct Scene {
        UiScene s;
        SceneObject* left = nullptr;   // panel at the left, holds a plain group
        SceneObject* right = nullptr;  // panel at the right
        SceneObject* group = nullptr;  // no interface component of its own
        SceneObject* badge = nullptr;  // 20 x 20, red, in the group, at the left panel's centre
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::optional<UiRect> shown;  // where the badge is drawn then; empty: not drawn
    };
    const std::vector<Case> cases = {
        {"a setter on its rect transform",
         [](Scene& k) {
             k.badge->GetComponent<RectTransform>()->SetAnchoredPosition({60, 50});
         },
         UiRect{{150, 300}, {170, 320}}},
        {"its parent's scale",
         [](Scene& k) {
             k.left->transform.SetLocalScale({0.5f, 0.5f, 1});
         },
         UiRect{{195, 355}, {205, 365}}},
        {"a plain object above it deactivated", [](Scene& k) { k.group->SetActive(false); },
         std::nullopt},
        {"moved under another panel", [](Scene& k) { k.group->SetParent(k.right, false); },
         UiRect{{990, 350}, {1010, 370}}},
        {"destroyed (shown no more in that very frame)", [](Scene& k) { k.s.t->Destroy(k.badge); },
         std::nullopt},
        {"its image disabled",
         [](Scene& k) { k.badge->GetComponent<UiImage>()->SetEnabled(false); }, std::nullopt},
        {"the screen resized",
         [](Scene& k) {
             k.s.Screen().SetScreenSize({1920, 1080});
         },
         UiRect{{285, 525}, {315, 555}}},
        {"its colour",
         [](Scene& k) {
             k.badge->GetComponent<UiImage>()->SetColor({0, 1, 0, 1});
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene k;
        k.left = &k.s.Panel("Left", {200, 360}, {200, 200});
        k.right = &k.s.Panel("Right", {1000, 360}, {200, 200});
        k.group = &k.s.t->CreateObject("Group", k.left);
        k.badge = &k.s.Panel("Badge", {100, 100}, {20, 20}, k.group);
        k.badge->GetComponent<UiImage>()->SetColor(red);
        k.s.t.Step();
        ASSERT_TRUE(DrawnRect(k.s.Screen(), red));
        c.change(k);
        k.s.t.Step();
        const std::optional<UiRect> drawn = DrawnRect(k.s.Screen(), red);
        ASSERT_EQ(drawn.has_value(), c.shown.has_value());
        if (drawn) {
            ExpectRect(*drawn, c.shown->min, c.shown->max);
            // Touches find it where it is drawn.
            EXPECT_EQ(k.s.Ui().GraphicAt(drawn->Center()), k.badge->GetComponent<UiImage>());
        }
        k.s.t.Step();  // and the frame after the change is as sound
    }
}

TEST(CanvasLayout, AGraphicDrawsAgainOnlyWhenItsLookOrItsPlaceChanged) {
    UiScene s;
    SceneObject& panel = s.Rect("Panel", {640, 360}, {200, 200});
    auto& still = s.Rect("Still", {100, 100}, {50, 50}, &panel).AddComponent<CountingGraphic>();
    auto& map = s.Rect("Map", {20, 20}, {10, 10}, &panel).AddComponent<CountingGraphic>();
    map.everyFrame = true;
    s.t.Step(3);
    EXPECT_EQ(still.draws, 1);
    EXPECT_EQ(map.draws, 3) << "a graphic drawn from the world draws every frame";
    EXPECT_EQ(Meshes(s.Screen()).size(), 2u) << "kept meshes are queued every frame";

    still.SetColor(still.Color());
    panel.GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    s.t.Step();
    EXPECT_EQ(still.draws, 1) << "setting what it already has changes nothing";

    still.SetColor({0, 0, 1, 1});
    s.t.Step();
    EXPECT_EQ(still.draws, 2);
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    s.t.Step(2);
    EXPECT_EQ(still.draws, 3) << "its parent moved";
}
