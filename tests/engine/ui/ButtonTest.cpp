/*
 * Feeds pointer input to a button in a simulated UI scene and checks when its click handlers run,
 * how its state selects its image's tint and which sprite is drawn. Each scenario builds a fresh
 * UiScene, so no click count or pointer state carries over. Handlers report through a counter or
 * list owned by the test, which is read after the input has been played. Where input is injected
 * directly, the world is stepped before the state is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/SpriteFactory.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using testing_support::UiDriver;
using ui_test::Meshes;
using ui_test::UiScene;

TEST(Button, PressAndReleaseOnItCallsItsHandlerOnceOnRelease) {
    UiScene s;
    int clicks = 0;
    s.AddButton("Play", {200, 200}, {100, 50}, &clicks);
    s.Down({200, 200});
    EXPECT_EQ(clicks, 0) << "a button fires on release, not on press";
    s.Up();
    EXPECT_EQ(clicks, 1);
    // Extra frames after the release would expose a handler that keeps firing; the count has to
    // stay at 1.
    s.t.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST(Button, ANonInteractableButtonDoesNothing) {
    UiScene s;
    int clicks = 0;
    Button& b = s.AddButton("Play", {200, 200}, {100, 50}, &clicks);
    b.SetInteractable(false);
    UiDriver::Tap(s.t, {200, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.CurrentState(), Selectable::State::Disabled);
    EXPECT_EQ(b.TargetGraphic()->Tint(), b.GetTints().disabled);
}

TEST(Button, ReleasingOutsideItDoesNotClick) {
    UiScene s;
    int clicks = 0;
    s.AddButton("Play", {200, 200}, {100, 50}, &clicks);
    s.Down({200, 200});
    // The press began on the button, but this point is 400 units away on both axes, far beyond its
    // 100 by 50 size.
    s.Move({600, 600});
    s.Up();
    EXPECT_EQ(clicks, 0);
}

TEST(Button, AButtonDeactivatedOrMadeNonInteractableWhileHeldDoesNotClick) {
    for (bool deactivate : {true, false}) {
        UiScene s;
        int clicks = 0;
        Button& b = s.AddButton("Play", {200, 200}, {100, 50}, &clicks);
        s.Down({200, 200});
        if (deactivate) {
            b.Object().SetActive(false);
        } else {
            b.SetInteractable(false);
        }
        // The pointer has not moved since the press, so only the change made while held can stop
        // the click.
        s.Up();
        EXPECT_EQ(clicks, 0) << (deactivate ? "deactivated" : "non-interactable");
    }
}

TEST(Button, TintsShowHoverAndPressOnItsImage) {
    UiScene s;
    Button& b = s.AddButton("Play", {200, 200}, {100, 50}, nullptr);
    Graphic* image = b.TargetGraphic();
    s.In().InjectMouseMove({200, 200});
    s.t.Step();
    EXPECT_EQ(b.CurrentState(), Selectable::State::Highlighted);
    EXPECT_EQ(image->Tint(), b.GetTints().highlighted);
    s.In().InjectMouseButton(0, true);
    s.t.Step();
    EXPECT_EQ(b.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->Tint(), b.GetTints().pressed);
    s.In().InjectMouseButton(0, false);
    s.In().InjectMouseMove({900, 600});
    s.t.Step(2);
    EXPECT_EQ(b.CurrentState(), Selectable::State::Normal);
    EXPECT_EQ(image->Tint(), b.GetTints().normal);
}

TEST(Button, OverrideSpriteShowsInsteadOfTheSpriteUntilCleared) {
    UiScene s;
    Button& b = s.AddButton("Primary", {200, 200}, {100, 50}, nullptr);
    Sprite normal = SpriteFactory::RoundedRect(32, 32, 8);
    Sprite selected = SpriteFactory::Circle(32);
    b.TargetImage()->SetSprite(normal);
    b.SetOverrideSprite(selected);
    EXPECT_EQ(b.TargetImage()->ActiveSprite(), selected);
    EXPECT_EQ(b.TargetImage()->GetSprite(), normal);
    s.t.Step();
    // Stops the test here if nothing was drawn, since back() on an empty list is undefined.
    ASSERT_FALSE(Meshes(s.Screen()).empty());
    EXPECT_EQ(Meshes(s.Screen()).back().image, selected.image);
    // An empty sprite ends the override, and the image's own sprite, never replaced, shows again.
    b.SetOverrideSprite({});
    EXPECT_EQ(b.TargetImage()->ActiveSprite(), normal);
}

TEST(Button, HandlersBoundToComponentMethodsRunWhileTheComponentLives) {
    struct Listener : Component {
        std::vector<int> levels;
        void SelectLevel(int level) { levels.push_back(level); }
        void Play() { levels.push_back(0); }
    };
    UiScene s;
    int clicks = 0;
    Button& b = s.AddButton("Mission5", {200, 200}, {100, 50}, &clicks);
    auto& listener = s.t->CreateObject("Menu").AddComponent<Listener>();
    // The 5 is stored with the handler and passed on each click. Play records 0, so {5, 0} proves
    // both the argument and the order of adding.
    b.onClick.Add(&listener, &Listener::SelectLevel, 5);
    b.onClick.Add(&listener, &Listener::Play);
    UiDriver::Tap(s.t, {200, 200});
    EXPECT_EQ(listener.levels, (std::vector<int>{5, 0}));

    s.t->Destroy(&listener.Object());
    s.t.Step();
    UiDriver::Tap(s.t, {200, 200});
    EXPECT_EQ(clicks, 2) << "the other handlers still run";
}
