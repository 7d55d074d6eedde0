/*
 * Plays the game with injected touches and checks what the player, the view and the weapons make
 * of them. A finger is known by its id from touch down to touch up, and the world is stepped
 * between events so that each one is seen in a frame of its own. Spawn comes first in each test,
 * and button positions are looked up by object name rather than written down, so the layout may
 * move without breaking them. The stick and look area are touched at fixed screen points.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "framework/touch/TouchButton.h"
#include "framework/touch/TouchInput.h"
#include "framework/touch/TouchLookPad.h"
#include "framework/touch/TouchStick.h"
#include "tests/framework/PlayerRange.h"

namespace {

class TouchInputTest : public framework_test::PlayerRange {
protected:
    framework::TouchInput& Controls() { return *t->FindObjectOfType<framework::TouchInput>(); }
    // The name must belong to an object with a RectTransform, since both lookups are dereferenced
    // unchecked.
    glm::vec2 CentreOf(const char* name) {
        return t->Find(name)->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // Finger `id` goes down at `from` and slides to `to` over `frames` frames, staying down.
    void Slide(int id, glm::vec2 from, glm::vec2 to, int frames = 6) {
        input->InjectTouchDown(id, from);
        t.Step();
        for (int i = 1; i <= frames; ++i) {
            // Counting from 1 puts the last move exactly on `to`: a 120-unit slide over 6 frames
            // goes 20 units a frame.
            input->InjectTouchMove(id, from + (to - from) * (float(i) / float(frames)));
            t.Step();
        }
    }
};

TEST_F(TouchInputTest, TheStickMovesThePlayerForwardAndLettingGoStopsIt) {
    Spawn();
    const glm::vec2 stick(200.0f, 150.0f);
    Slide(1, stick, stick + glm::vec2(0.0f, 120.0f));
    EXPECT_GT(Controls().stick->Value().y, 0.9f);
    // Slide leaves the finger down, so the player keeps walking for this second.
    t.Advance(1.0);
    EXPECT_GT(Feet().z, 3.0f);
    EXPECT_NEAR(Feet().x, 0.0f, 0.05f);
    EXPECT_NEAR(look->rotationX, 0.0f, 1e-3f) << "the stick must not turn the view";
    input->InjectTouchUp(1);
    // Half a second is allowed for coming to a halt; only movement after that counts as a failure.
    t.Advance(0.5);
    const float stopped = Feet().z;
    t.Advance(0.5);
    EXPECT_NEAR(Feet().z, stopped, 0.01f);
}

TEST_F(TouchInputTest, ASmallPushWalksSlowerThanAFullOne) {
    Spawn();
    const glm::vec2 stick(200.0f, 150.0f);
    // 40 units is a third of the 120-unit push that gives over 0.9 in the test above, hence a
    // limit just over 1/3.
    Slide(1, stick, stick + glm::vec2(0.0f, 40.0f));
    const float small = Controls().stick->Value().y;
    EXPECT_GT(small, 0.0f);
    EXPECT_LT(small, 0.35f);
}

TEST_F(TouchInputTest, DraggingTheLookAreaTurnsTheViewWhileTheStickIsHeld) {
    Spawn();
    const glm::vec2 stick(200.0f, 150.0f);
    Slide(1, stick, stick + glm::vec2(0.0f, 120.0f));
    Slide(2, {900.0f, 500.0f}, {1000.0f, 500.0f});
    t.Step(10);
    EXPECT_GT(look->rotationX, 5.0f);
    const float turned = look->rotationX;
    t.Step(10);  // a still finger holds the view still
    EXPECT_NEAR(look->rotationX, turned, 0.05f);
    EXPECT_GT(Controls().stick->Value().y, 0.9f) << "both fingers work at once";
    input->InjectTouchUp(1);
    input->InjectTouchUp(2);
    t.Step();
}

TEST_F(TouchInputTest, TheFireButtonFiresAndTheSwitchButtonChangesWeapon) {
    Spawn();
    // Time for the weapon to become ready, as a press before that gives no shot.
    t.Advance(0.6);
    framework::WeaponHandler& pistol = *set->CurrentWeaponHandler();
    const glm::vec2 fire = CentreOf("Fire Button");
    input->InjectTouchDown(3, fire);
    t.Step(2);
    input->InjectTouchUp(3);
    t.Step(2);
    // The button was down for two frames, yet one press of the pistol gives one shot.
    EXPECT_EQ(pistol.shotsFired, 1);

    const glm::vec2 next = CentreOf("Switch Button");
    input->InjectTouchDown(4, next);
    t.Step(2);
    input->InjectTouchUp(4);
    t.Step(2);
    // The player spawns with weapon 1, so the next one along is 2.
    EXPECT_EQ(set->currentWeapon, 2);
}

TEST_F(TouchInputTest, DraggingTheRightFireButtonAimsWhileItFiresAndTheLeftOneOnlyFires) {
    Spawn();
    t.Advance(0.6);
    framework::WeaponHandler& pistol = *set->CurrentWeaponHandler();
    const glm::vec2 fire = CentreOf("Fire Button");
    // Left and up: the negative x has to lower rotationX and the positive y has to raise
    // rotationY.
    Slide(3, fire, fire + glm::vec2(-80.0f, 30.0f));
    EXPECT_GE(pistol.shotsFired, 1);
    EXPECT_LT(look->rotationX, -3.0f) << "the thumb on the trigger turned the view left";
    EXPECT_GT(look->rotationY, 0.5f);
    input->InjectTouchUp(3);
    t.Step(10);  // the look's light filter settles

    const float yaw = look->rotationX;
    const glm::vec2 left = CentreOf("Left Fire Button");
    // The yaw is compared with the value taken after the first drag settled, so any turn seen here
    // could come only from this finger.
    Slide(4, left, left + glm::vec2(60.0f, 0.0f));
    EXPECT_NEAR(look->rotationX, yaw, 0.05f);
    input->InjectTouchUp(4);
    t.Step(2);
}

// One thumb on each fire button: lifting one keeps the trigger held for the other.
TEST_F(TouchInputTest, BothFireButtonsHoldTheTriggerUntilTheLastIsLifted) {
    Spawn();
    t.Advance(0.6);
    input->InjectTouchDown(6, CentreOf("Fire Button"));
    t.Step(2);
    input->InjectTouchDown(7, CentreOf("Left Fire Button"));
    t.Step(2);
    input->InjectTouchUp(7);
    t.Step(2);
    EXPECT_TRUE(input->GetButton("Fire")) << "the right thumb is still on its button";
    input->InjectTouchUp(6);
    t.Step(2);
    EXPECT_FALSE(input->GetButton("Fire"));
}

TEST_F(TouchInputTest, TheAimButtonToggles) {
    Spawn();
    t.Advance(0.6);
    const glm::vec2 aim = CentreOf("Aim Button");
    // The first tap must zoom in and the second zoom out, although the finger is lifted before
    // each check.
    for (bool expected : {true, false}) {
        input->InjectTouchDown(5, aim);
        t.Step(2);
        input->InjectTouchUp(5);
        t.Advance(0.5);
        EXPECT_EQ(set->zoomed, expected);
    }
}

}  // namespace
