/*
 * Checks that a gamepad moves a single focus between buttons and clicks the focused one. PadMenu
 * joins a scene, the navigator system and a virtual pad; Tap turns a button press into two frames,
 * after which the tests read the focus and the click counters.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiNavigator.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/VirtualPad.h"

using namespace engine;
using testing_support::VirtualPad;
using ui_test::UiScene;

namespace {

struct PadMenu {
    UiScene s;
    UiNavigator& nav = s.t->AddSystem<UiNavigator>();
    VirtualPad pad;
    // Runs after the members are built, so the virtual pad already exists when devices are
    // enabled.
    PadMenu() { EXPECT_TRUE(s.In().EnableDevices()); }

    // Press and release get a frame each; without the released frame, a second tap of the same
    // button would look like one long hold.
    void Tap(GamepadButton b) {
        pad.SetButton(b, true);
        s.t.Step();
        pad.SetButton(b, false);
        s.t.Step();
    }
};

}  // namespace

TEST(UiNavigator, TheDpadWalksTheTopMenusButtonsAndAClicksTheFocusedOne) {
    PadMenu m;
    int play = 0, shop = 0, quit = 0, side = 0, hud = 0;
    // A column of three with one off to the right of the middle.
    Button& playButton = m.s.AddButton("Play", {640, 500}, {200, 60}, &play);
    Button& shopButton = m.s.AddButton("Shop", {640, 400}, {200, 60}, &shop);
    m.s.AddButton("Quit", {640, 300}, {200, 60}, &quit);
    m.s.AddButton("Side", {1000, 420}, {120, 60}, &side);
    // A play HUD drawn on top does not take the focus.
    SceneObject& hudCanvas = m.s.t->CreateObject("Hud");
    hudCanvas.AddComponent<Canvas>().SetSortOrder(10);
    // Pause sits highest, at y 680, and on the upper canvas, so a navigable HUD would compete for
    // the first focus.
    hudCanvas.GetComponent<Canvas>()->SetNavigable(false);
    m.s.AddButton("Pause", {640, 680}, {80, 60}, &hud, &hudCanvas);
    m.s.t.Step();

    EXPECT_EQ(m.nav.Focused(), nullptr) << "no focus before the pad is used";
    m.Tap(GamepadButton::A);
    EXPECT_EQ(play + shop + quit + side + hud, 0);

    m.Tap(GamepadButton::DpadDown);
    EXPECT_EQ(m.nav.Focused(), &playButton) << "the first step lands on the top one";
    EXPECT_EQ(playButton.CurrentState(), Selectable::State::Focused);
    EXPECT_EQ(playButton.TargetGraphic()->Tint(), playButton.GetTints().focused);
    m.Tap(GamepadButton::DpadDown);
    EXPECT_EQ(m.nav.Focused(), &shopButton);
    EXPECT_EQ(playButton.CurrentState(), Selectable::State::Normal) << "one focus at a time";
    m.Tap(GamepadButton::DpadRight);
    EXPECT_EQ(m.nav.Focused()->Object().Name(), "Side");
    m.Tap(GamepadButton::DpadLeft);
    m.Tap(GamepadButton::DpadDown);
    // Left returned from Side to Shop and the first step down reached Quit.
    m.Tap(GamepadButton::DpadDown);  // nothing further down: stays
    EXPECT_EQ(m.nav.Focused()->Object().Name(), "Quit");
    m.Tap(GamepadButton::A);
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(play + shop + side + hud, 0);

    // The focused button going away takes the focus with it.
    m.nav.Focused()->Object().SetActive(false);
    m.s.t.Step();
    EXPECT_EQ(m.nav.Focused(), nullptr);
    m.Tap(GamepadButton::A);
    EXPECT_EQ(quit, 1);
}
