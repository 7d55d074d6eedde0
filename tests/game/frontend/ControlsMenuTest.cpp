/*
 * Works the controls page and the touch layout editor as a player would, by presses and drags on
 * named objects, then reads back the store, the labels and the components in play. Choices on the
 * page are stored at once, and during a mission they also reach the running player. The layout
 * editor works on a copy instead, which gets to the store only through its save button and from
 * there to the next mission's controls. Screen positions are compared in pixels of a 1280 by 720
 * screen, so a place taken in the editor can be held against the same control in play.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiQuery.h"
#include "framework/npc/AimAssist.h"
#include "framework/player/LookController.h"
#include "framework/touch/TouchLayout.h"
#include "framework/touch/TouchStick.h"
#include "game/core/ControlSettings.h"
#include "game/frontend/TouchLayoutEditorListener.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/UiDriver.h"

using game::ControlSettings;
using game::TouchLayoutEditorListener;
using game_test::GameSession;

namespace {

// A doubled name fails the test but still gives the first object's centre. A missing one gives the
// origin, so that front() is not called on an empty list.
glm::vec2 CentreOf(GameSession& game, std::string_view name) {
    const auto objects = engine::UiQuery::Objects(game.World(), name);
    EXPECT_EQ(objects.size(), 1u) << name;
    if (objects.empty()) return glm::vec2(0.0f);
    return engine::UiQuery::ScreenCentre(*objects.front()->GetComponent<engine::RectTransform>());
}

// Drags a slider's handle to `fraction` of its track.
void DragSlider(GameSession& game, std::string_view slider, float fraction) {
    const auto sliders = engine::UiQuery::Objects(game.World(), slider);
    ASSERT_EQ(sliders.size(), 1u) << slider;
    const engine::UiRect area =
        sliders.front()->GetComponent<engine::RectTransform>()->ScreenRect();
    // The drag starts at the middle of the slider wherever the handle stands, and ends at the
    // fraction along its width. On a track from 100 to 500, 0.75 ends at 400.
    const glm::vec2 centre = CentreOf(game, slider);
    testing_support::UiDriver::Drag(game.T(), centre,
                                    {area.min.x + fraction * (area.max.x - area.min.x), centre.y});
    game.Frames(1);
}

void Drag(GameSession& game, std::string_view object, glm::vec2 to) {
    testing_support::UiDriver::Drag(game.T(), CentreOf(game, object), to, 6);
    game.Frames(1);
}

// The chosen button of a group is known by the override sprite on its image. A name that is
// missing or doubled also gives false.
bool ShowsChosen(GameSession& game, std::string_view button) {
    const auto objects = engine::UiQuery::Objects(game.World(), button);
    return objects.size() == 1 &&
           objects.front()->GetComponent<engine::Button>()->TargetImage()->OverrideSprite().IsSet();
}

// The settings open from the main menu by default; a test that comes from the pause menu passes
// that menu's own button.
void OpenControls(GameSession& game, std::string_view settingsButton = "SettingsButton") {
    ASSERT_TRUE(game.Press(settingsButton));
    ASSERT_TRUE(game.Press("SettingsControlsTab"));
}

// Call this only while the editor is open, since the result of the search is dereferenced
// unchecked. Fetch it again after reopening, as closing the editor takes the old one away.
TouchLayoutEditorListener& Editor(GameSession& game) {
    return *game.World().FindObjectOfType<TouchLayoutEditorListener>();
}

}  // namespace

TEST(ControlsTab, EachOptionIsStoredAtOnceAndShownWhenThePanelOpensInTheNextRun) {
    platform_tests::TempFolder folder;
    const std::string path = folder.File("progress.db");
    struct Case {
        const char* button;
        std::string_view key;
        int stored;
    };
    const Case cases[] = {
        {"AimAssistHighButton", ControlSettings::kAimAssist, 2},
        {"AutoFireOnButton", ControlSettings::kAutoFire, 1},
        {"InvertLookOnButton", ControlSettings::kInvertY, 1},
        {"LookCurveAccelButton", ControlSettings::kCurve, 1},
        {"GyroAlwaysButton", ControlSettings::kGyro, 2},
        {"HapticsOffButton", ControlSettings::kHaptics, 0},
    };
    {
        // The block ends the first session before the second opens the same file, so what the
        // second shows can only have come from the disk and not from memory.
        GameSession game(path);
        OpenControls(game);
        EXPECT_TRUE(ShowsChosen(game, "HapticsOnButton")) << "the defaults before any choice";
        EXPECT_EQ(game.Text("LookXValue"), "100%");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            ASSERT_TRUE(game.Press(c.button));
            // Haptics off is stored as 0, so the fallback of -1 keeps a missing key from passing
            // for that choice.
            EXPECT_EQ(game.Store().GetInt(c.key, -1), c.stored);
        }
        // The two ends of the track stand for the limits, which the next run shows as 400% and
        // 10%.
        DragSlider(game, "LookXSlider", 1.0f);
        DragSlider(game, "AimLookSlider", 0.0f);
        EXPECT_EQ(game.Store().GetInt(ControlSettings::kLookX), ControlSettings::kMaxPercent);
        EXPECT_EQ(game.Store().GetInt(ControlSettings::kAim), ControlSettings::kMinPercent);
    }
    GameSession game(path);
    OpenControls(game);
    for (const Case& c : cases) EXPECT_TRUE(ShowsChosen(game, c.button)) << c.button;
    EXPECT_FALSE(ShowsChosen(game, "HapticsOnButton"));
    EXPECT_EQ(game.Text("LookXValue"), "400%");
    EXPECT_EQ(game.Text("AimLookValue"), "10%");

    ASSERT_TRUE(game.Press("ResetControlsButton"));
    // Taken from a default-made ControlSettings, so these two checks follow the defaults if they
    // change. The "100%" below is written out and would have to be changed by hand.
    const ControlSettings defaults;
    EXPECT_EQ(game.Store().GetInt(ControlSettings::kLookX), defaults.lookXPercent);
    EXPECT_EQ(game.Store().GetInt(ControlSettings::kAimAssist),
              static_cast<int>(defaults.aimAssist));
    EXPECT_TRUE(ShowsChosen(game, "HapticsOnButton"));
    EXPECT_EQ(game.Text("LookXValue"), "100%");
}

TEST(ControlsTab, FromThePauseMenuAChangeReachesThePlayerInPlayAtOnce) {
    GameSession game;
    game.PlayMission(1);
    game.Seconds(0.5);
    // Taken before the pause as the place to compare with, once for the mirrored layout and once
    // for the reset.
    const glm::vec2 fire = CentreOf(game, "Fire Button");
    ASSERT_TRUE(game.Press("PauseButton"));
    game.Seconds(1.6);
    OpenControls(game, "PauseSettingsButton");

    // These are the components of the mission under the pause menu, fetched once. The same
    // pointers are read after each press, so a change has to arrive without the mission being
    // started again.
    auto* assist = game.World().FindObjectOfType<framework::AimAssist>();
    auto* look = game.World().FindObjectOfType<framework::LookController>();
    ASSERT_TRUE(assist && look);
    ASSERT_TRUE(game.Press("AimAssistHighButton"));
    EXPECT_EQ(assist->level, framework::AimAssist::Level::High);
    ASSERT_TRUE(game.Press("AutoFireOnButton"));
    EXPECT_TRUE(assist->autoFire);
    ASSERT_TRUE(game.Press("InvertLookOnButton"));
    EXPECT_TRUE(look->invertY);
    // The upper half of the track runs from 100 % to 400 %, so three quarters is 100 + 0.5 * 300 =
    // 250 %, a scale of 2.5.
    DragSlider(game, "LookYSlider", 0.75f);
    EXPECT_NEAR(look->sensitivityScaleY, 2.5f, 0.051f) << "100 % in the middle, 400 % at the end";

    // Left-handed: every control to the other side, the stick under the right thumb.
    ASSERT_TRUE(game.Press("LeftHandedOnButton"));
    const glm::vec2 mirrored = CentreOf(game, "Fire Button");
    EXPECT_NEAR(mirrored.y, fire.y, 0.5f);
    EXPECT_LT(mirrored.x, 640.0f) << "the fire button under the left thumb";
    auto* stick = game.World().FindObjectOfType<framework::TouchStick>();
    ASSERT_NE(stick, nullptr);
    // The stick is anchored to the right half of its parent, so it is not merely shifted there
    // from an anchor on the left.
    EXPECT_GT(stick->Object().GetComponent<engine::RectTransform>()->AnchorMin().x, 0.5f);

    ASSERT_TRUE(game.Press("ResetControlsButton"));
    EXPECT_FALSE(look->invertY);
    EXPECT_FALSE(assist->autoFire);
    EXPECT_EQ(CentreOf(game, "Fire Button"), fire);
    EXPECT_TRUE(ShowsChosen(game, "LeftHandedOffButton"));
}

TEST(LayoutEditor, ADragMovesAControlTheOthersMakeRoomAndSaveCarriesItIntoAMission) {
    GameSession game;
    OpenControls(game);
    ASSERT_TRUE(game.Press("EditLayoutButton"));
    game.Frames(1);
    ASSERT_EQ(game.CountTagged(TouchLayoutEditorListener::kTag), 1);
    // A copy of the layout before any edit. The last check holds the saved one against it, so the
    // test cannot pass with drags that changed nothing.
    const framework::TouchLayout built = Editor(game).Layout();

    // Onto the fire button in its corner: the two share the room, nothing overlaps, and the
    // message says why the aim button is not quite where it was dropped.
    const glm::vec2 fire = CentreOf(game, "Layout Fire Button");
    Drag(game, "Layout Aim Button", fire);
    EXPECT_EQ(game.Text("LayoutMessage"), TouchLayoutEditorListener::kCrowded);
    EXPECT_EQ(game.Text("LayoutChosen"), "AIM");
    // The dropped control has the first claim: the aim button ends within 40 pixels of where it
    // was let go, while the fire button gives way by more than 80.
    EXPECT_LT(glm::distance(CentreOf(game, "Layout Aim Button"), fire), 40.0f);
    EXPECT_GT(glm::distance(CentreOf(game, "Layout Fire Button"), fire), 80.0f);
    EXPECT_TRUE(Editor(game).Layout().Valid({1280.0f, 720.0f}));

    // Past the screen's edge: it stops whole on the screen.
    Drag(game, "Layout Medikit Button", {1275.0f, 400.0f});
    EXPECT_EQ(game.Text("LayoutMessage"), TouchLayoutEditorListener::kEdge);
    // The drop at 1275 would leave part of the button off the screen. Its centre is held 46 pixels
    // from the edge, at 1234.
    EXPECT_NEAR(CentreOf(game, "Layout Medikit Button").x, 1280.0f - 46.0f, 1.0f);

    // The chosen one's size and opacity.
    DragSlider(game, "LayoutSizeSlider", 1.0f);
    DragSlider(game, "LayoutOpacitySlider", 1.0f);
    const framework::TouchLayout::Control& medikit = *Editor(game).Layout().Find("Medikit Button");
    EXPECT_FLOAT_EQ(medikit.size, framework::TouchLayout::kMaxSize);
    EXPECT_FLOAT_EQ(medikit.opacity, 1.0f);
    EXPECT_EQ(game.Text("LayoutOpacityValue"), "100%");
    EXPECT_TRUE(Editor(game).Layout().Valid({1280.0f, 720.0f}));

    Drag(game, "Layout Pause Button", {300.0f, 650.0f});
    const framework::TouchLayout edited = Editor(game).Layout();
    // The places are read after the last edit, because growing one control or dropping another may
    // push the rest aside.
    const glm::vec2 aim = CentreOf(game, "Layout Aim Button");
    const glm::vec2 pause = CentreOf(game, "Layout Pause Button");
    const glm::vec2 medikitAt = CentreOf(game, "Layout Medikit Button");
    EXPECT_EQ(game.Store().GetString(ControlSettings::kTouchLayout), "") << "nothing before save";
    ASSERT_TRUE(game.Press("LayoutSaveButton"));
    game.Frames(1);
    EXPECT_EQ(game.CountTagged(TouchLayoutEditorListener::kTag), 0);
    EXPECT_EQ(game.Store().GetString(ControlSettings::kTouchLayout), edited.ToText());
    ASSERT_TRUE(game.Press("SettingsCloseButton"));
    game.Seconds(0.35);

    // The mission's touch controls and HUD buttons stand where the editor showed them.
    game.PlayMission(1);
    game.Frames(2);
    EXPECT_NEAR(glm::distance(CentreOf(game, "Aim Button"), aim), 0.0f, 0.5f);
    EXPECT_NEAR(glm::distance(CentreOf(game, "PauseButton"), pause), 0.0f, 0.5f);
    // No medikits yet: the slot shows its buy face, and the use face waits at the same place.
    EXPECT_NEAR(glm::distance(CentreOf(game, "BuyMedikitButton"), medikitAt), 0.0f, 0.5f);
    engine::SceneObject* hud = game.World().FindWithTag("HudMenu");
    const engine::SceneObject* use = hud ? hud->FindChild("UseMedikitButton") : nullptr;
    const engine::SceneObject* buy = hud ? hud->FindChild("BuyMedikitButton") : nullptr;
    ASSERT_TRUE(use && buy);
    EXPECT_EQ(use->GetComponent<engine::RectTransform>()->AnchoredPosition(),
              buy->GetComponent<engine::RectTransform>()->AnchoredPosition());
    // The full opacity set in the editor arrives as the alpha of the button's image, on the face
    // that is not showing yet as well.
    EXPECT_FLOAT_EQ(use->GetComponent<engine::UiImage>()->Color().a, 1.0f);
    EXPECT_NE(edited.ToText(), built.ToText());
}

TEST(LayoutEditor, CancelKeepsTheStoredLayoutResetAndMirrorWorkOnTheEditorsCopy) {
    GameSession game;
    OpenControls(game);
    ASSERT_TRUE(game.Press("EditLayoutButton"));
    game.Frames(1);
    const framework::TouchLayout built = Editor(game).Layout();
    // The untouched place of the jump button, which both the cancelled drag and the reset must
    // bring back exactly.
    const glm::vec2 jump = CentreOf(game, "Layout Jump Button");
    Drag(game, "Layout Jump Button", {640.0f, 500.0f});
    EXPECT_EQ(game.Text("LayoutMessage"), "") << "open ground: nothing to say";
    ASSERT_TRUE(game.Press("LayoutCancelButton"));
    game.Frames(1);
    EXPECT_EQ(game.Store().GetString(ControlSettings::kTouchLayout), "");

    ASSERT_TRUE(game.Press("EditLayoutButton"));
    game.Frames(1);
    EXPECT_EQ(CentreOf(game, "Layout Jump Button"), jump) << "a cancelled drag is gone";
    ASSERT_TRUE(game.Press("LayoutMirrorButton"));
    EXPECT_TRUE(Editor(game).Layout().stickOnRight);
    EXPECT_TRUE(Editor(game).Layout().Valid({1280.0f, 720.0f}));
    // Mirroring reflects the centre about the middle of the screen: a button at 1100 goes to 180.
    EXPECT_NEAR(CentreOf(game, "Layout Jump Button").x, 1280.0f - jump.x, 0.5f);
    EXPECT_GT(CentreOf(game, "LayoutStickArea").x, 640.0f);
    // Dragged once more before the reset, so the reset has both a moved button and a mirrored
    // layout to undo.
    Drag(game, "Layout Jump Button", {640.0f, 500.0f});
    ASSERT_TRUE(game.Press("LayoutResetButton"));
    EXPECT_EQ(Editor(game).Layout().ToText(), built.ToText());
    EXPECT_EQ(CentreOf(game, "Layout Jump Button"), jump);

    // Saved mirrored, the controls page shows left-handed.
    ASSERT_TRUE(game.Press("LayoutMirrorButton"));
    ASSERT_TRUE(game.Press("LayoutSaveButton"));
    game.Frames(1);
    // Handedness is part of the saved layout, so the page's own switch has to follow what was
    // saved in the editor.
    EXPECT_TRUE(ShowsChosen(game, "LeftHandedOnButton"));
}
