#include <gtest/gtest.h>

#include "tests/engine/ui/UiScene.h"

using namespace engine;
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
    const auto& meshes = s.Screen().Meshes();
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[0].vertices[0].color, glm::vec4(1, 0, 0, 1));  // Back
    EXPECT_EQ(meshes[2].vertices[0].color, glm::vec4(0, 0, 1, 1));  // Front, after Back's child
    back.SetActive(false);
    s.t.Step();
    EXPECT_EQ(s.Screen().Meshes().size(), 1u);
}
