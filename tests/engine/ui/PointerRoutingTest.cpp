#include <gtest/gtest.h>

#include <memory>

#include "engine/core/PointerEvent.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using testing_support::UiDriver;
using ui_test::UiScene;

namespace {

// Stands in for the physics ray: one object fills the left half of the screen.
struct LeftHalfRaycaster : PointerRaycaster {
    Handle<SceneObject> object;
    SceneObject* ObjectAt(World&, glm::vec2 p) override {
        return p.x < 640 ? object.Get() : nullptr;
    }
};

struct PointerCounter : Component {
    int downs = 0;
    int ups = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
};

}  // namespace

TEST(PointerRouting, TheTopmostWidgetTakesTheTouch) {
    UiScene s;
    int under = 0, over = 0, child = 0, otherCanvas = 0;
    s.AddButton("Under", {300, 300}, {200, 200}, &under);
    s.AddButton("Over", {350, 300}, {200, 200}, &over);  // a later sibling draws on top
    UiDriver::Tap(s.t, {320, 300});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);

    // A child draws over its parent; a canvas of higher sort order over everything.
    Button& parent = s.AddButton("Parent", {800, 300}, {200, 200}, nullptr);
    s.AddButton("Child", {100, 100}, {50, 50}, &child,
                &parent.Object());  // from the parent's corner
    UiDriver::Tap(s.t, {800, 300});
    EXPECT_EQ(child, 1);

    // A canvas enabled later draws on top, unless its sort order puts it below.
    SceneObject& backdrop = s.t->CreateObject("Backdrop");
    backdrop.AddComponent<Canvas>().SetSortOrder(-1);
    int behind = 0;
    s.AddButton("Wallpaper", {640, 360}, {1280, 720}, &behind, &backdrop);
    UiDriver::Tap(s.t, {800, 300});
    EXPECT_EQ(child, 2);
    SceneObject& popup = s.t->CreateObject("Popup");
    popup.AddComponent<Canvas>();
    s.AddButton("Dialog", {800, 300}, {400, 400}, &otherCanvas, &popup);
    UiDriver::Tap(s.t, {800, 300});
    EXPECT_EQ(otherCanvas, 1);
    EXPECT_EQ(child, 2);
    UiDriver::Tap(s.t, {50, 650});
    EXPECT_EQ(behind, 1);
}

TEST(PointerRouting, APanelStopsTouchesReachingWidgetsAndCollidersBelowIt) {
    UiScene s;
    auto& target = s.t->CreateObject("Crate").AddComponent<PointerCounter>();
    auto raycaster = std::make_unique<LeftHalfRaycaster>();
    raycaster->object = &target.Object();
    s.In().SetPointerRaycaster(std::move(raycaster));
    int clicks = 0;
    s.AddButton("Fire", {100, 100}, {100, 100}, &clicks);

    UiDriver::Tap(s.t, {300, 300});  // no widget there: the collider gets it
    EXPECT_EQ(target.downs, 1);
    EXPECT_EQ(target.ups, 1);
    UiDriver::Tap(s.t, {100, 100});  // the button takes it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target.downs, 1);

    s.Panel("Pause", {640, 360}, {1280, 720});  // a full-screen panel on top
    UiDriver::Tap(s.t, {100, 100});
    UiDriver::Tap(s.t, {300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target.downs, 1);
    s.Down({300, 300});
    EXPECT_TRUE(s.In().IsPointerOverUi(1)) << "gameplay can tell the touch is on the interface";
    s.Up();

    // A panel that is not a raycast target (a decoration) lets touches through.
    s.Panel("Vignette", {640, 360}, {1280, 720}).GetComponent<UiImage>()->SetRaycastTarget(false);
    s.t->Find("Pause")->SetActive(false);
    UiDriver::Tap(s.t, {100, 100});
    EXPECT_EQ(clicks, 2);
}

TEST(PointerRouting, ADragInAScrollViewScrollsItAndCancelsTheButtonPressedFirst) {
    UiScene s;
    SceneObject& view = s.Panel("Missions", {640, 360}, {400, 200});
    auto& scroll = view.AddComponent<ScrollView>();
    view.AddComponent<RectMask>();
    scroll.SetHorizontal(false);
    SceneObject& content = s.t->CreateObject("Content", &view);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    content.AddComponent<LayoutGroup>().SetSpacing(10);
    scroll.SetContent(&contentRect);
    int clicks[6] = {};
    for (int i = 0; i < 6; ++i) {
        s.AddButton("Mission" + std::to_string(i + 1), {0, 0}, {0, 60}, &clicks[i], &content);
    }
    scroll.ForceLayoutUpdate();
    EXPECT_FLOAT_EQ(contentRect.SizeDelta().y, 6 * 60 + 5 * 10);
    // The viewport spans y 260..460; the first mission 400..460, the fourth 190..250 (hidden).
    EXPECT_EQ(s.Ui().PressHandlerAt({640, 220}), nullptr)
        << "content outside the viewport's mask takes no touches";

    UiDriver::Tap(s.t, {640, 430});
    EXPECT_EQ(clicks[0], 1);

    UiDriver::Drag(s.t, {640, 430}, {640, 550});  // drag the list up by 120
    EXPECT_EQ(clicks[0], 1) << "the drag took the press over";
    EXPECT_FLOAT_EQ(scroll.ContentPosition().y, 120);

    UiDriver::Drag(s.t, {640, 300}, {640, 900});  // far past the end: clamped
    EXPECT_FLOAT_EQ(scroll.ContentPosition().y, 410 - 200);
    EXPECT_TRUE(UiDriver::Press(s.t, "Mission6"));
    EXPECT_EQ(clicks[5], 1);
}
