#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "tests/framework/lightweight/LightRange.h"

namespace {

class PlayerMovementTest : public framework_test::LightRange {
protected:
    // Puts the player on a ladder whose line runs up through (x, z), as a ladder's trigger
    // would every step; `into` is the way a climber faces.
    void OnLadder(glm::vec3 line, glm::vec3 into) {
        movement->climbing = true;
        movement->climbDirection = {0.0f, 1.0f, 0.0f};
        movement->ladderPosition = {line.x, Feet().y, line.z};
        movement->ladderForward = into;
    }
};

TEST_F(PlayerMovementTest, WalksWhereTheLookFacesAndRunsOnlyForwardOnTheGround) {
    SpawnStoryRig({0.0f, 0.0f, 0.0f}, 90.0f);  // facing +X
    input->SetAxis("Vertical", 1.0f);
    t.Advance(1.0);
    EXPECT_GT(Feet().x, movement->walkSpeed * 0.75f);
    EXPECT_NEAR(Feet().z, 0.0f, 0.05f);
    EXPECT_FALSE(movement->running);

    input->SetButton("Run", true);
    const float before = Feet().x;
    t.Advance(1.0);
    EXPECT_TRUE(movement->running);
    EXPECT_GT(Feet().x - before, movement->walkSpeed * 1.2f);

    input->SetAxis("Vertical", -1.0f);  // backing off is never a run
    t.Advance(0.3);
    EXPECT_FALSE(movement->running);
    input->SetButton("Run", false);
    input->SetAxis("Vertical", 0.0f);
}

TEST_F(PlayerMovementTest, CrouchLowersBodyAndHeadAndStandsUpOnlyWithRoomAbove) {
    Box("Low Roof", {0.0f, 1.6f, 6.0f}, {4.0f, 0.2f, 4.0f});  // underside at 1.5 m
    SpawnStoryRig();
    auto* capsule = player->GetComponent<engine::CharacterController>();
    Hold("Crouch");
    t.Advance(0.5);
    EXPECT_TRUE(movement->crouched);
    EXPECT_FLOAT_EQ(capsule->height, movement->crouchHeight);
    EXPECT_NEAR(movement->eyeHeight, movement->crouchEyeHeight, 0.05f);

    // Under the roof there is no room to stand: the toggle is refused.
    input->SetAxis("Vertical", 1.0f);
    t.Advance(2.6);
    input->SetAxis("Vertical", 0.0f);
    t.Advance(0.3);
    ASSERT_GT(Feet().z, 4.5f);
    Hold("Crouch");
    EXPECT_TRUE(movement->crouched);

    input->SetAxis("Vertical", 1.0f);
    t.Advance(2.5);
    input->SetAxis("Vertical", 0.0f);
    ASSERT_GT(Feet().z, 8.5f);
    Hold("Crouch");
    EXPECT_FALSE(movement->crouched);
    EXPECT_FLOAT_EQ(capsule->height, movement->standHeight);
}

TEST_F(PlayerMovementTest, OnALadderTheForwardInputClimbsAsTheClimberFacesWithoutGravity) {
    struct Case {
        float yaw;    // 0 faces the ladder (+Z), 180 faces away
        float input;  // forward stick
        float rise;   // expected sign of the height change
    };
    for (const Case c :
         {Case{0.0f, 1.0f, 1.0f}, Case{0.0f, -1.0f, -1.0f}, Case{180.0f, 1.0f, -1.0f},
          Case{180.0f, -1.0f, 1.0f}, Case{0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " input " << c.input);
        SpawnStoryRig({0.0f, 2.0f, 0.0f}, c.yaw);
        OnLadder({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        const float y0 = Feet().y;
        input->SetAxis("Vertical", c.input);
        t.Advance(0.5);
        input->SetAxis("Vertical", 0.0f);
        const float rise = Feet().y - y0;
        if (c.rise == 0.0f) {
            EXPECT_NEAR(rise, 0.0f, 0.02f) << "no input: it hangs on, it does not fall";
        } else {
            EXPECT_NEAR(rise, c.rise * movement->climbSpeed * 0.5f, 0.25f);
        }
        EXPECT_FALSE(movement->running);
        t->Destroy(player);
        t.Step();
    }
}

TEST_F(PlayerMovementTest, TheLadderHoldsTheBodyOnItsLineButNeverPullsItBackOverTheTop) {
    SpawnStoryRig({0.6f, 1.0f, -0.5f});
    OnLadder({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    t.Advance(1.0);
    EXPECT_NEAR(Feet().x, 0.0f, 0.02f);  // sideways onto the line
    EXPECT_NEAR(Feet().z, 0.0f, 0.02f);  // and back up to it from behind

    // Past the line toward the ladder (stepping over its top) it is left where it is.
    movement->Teleport({0.0f, 1.0f, 0.7f}, 0.0f);
    OnLadder({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    t.Advance(0.5);
    EXPECT_NEAR(Feet().z, 0.7f, 0.02f);
}

TEST_F(PlayerMovementTest, AJumpLetsGoOfTheLadderAndAtItsFootBackingOffWalksAway) {
    SpawnStoryRig({0.0f, 2.0f, 0.0f});
    OnLadder({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    t.Step(2);
    Hold("Jump");
    EXPECT_FALSE(movement->OnLadder());
    EXPECT_TRUE(movement->climbing) << "the ladder still holds the flag; the jump ignores it";
    t.Advance(0.4);
    EXPECT_LT(Feet().z, -0.5f);  // pushed off backwards, out of the ladder's reach
    movement->climbing = false;  // as the ladder's trigger says once the body has left it
    t.Advance(1.0);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);

    // Standing at the foot, on the ladder, the back input walks off it.
    movement->Teleport({0.0f, 0.0f, 0.0f}, 0.0f);
    OnLadder({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    t.Advance(0.3);
    input->SetAxis("Vertical", -1.0f);
    t.Advance(0.5);
    input->SetAxis("Vertical", 0.0f);
    EXPECT_LT(Feet().z, -0.8f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);

    // Climbing down facing away, the same forward stick walks on off the foot, whatever the
    // last climbing step leaves between the feet and the ground.
    for (const float start : {1.0f, 1.013f, 1.026f}) {
        SCOPED_TRACE(testing::Message() << "from " << start << " m");
        movement->Teleport({0.0f, start, 0.0f}, 180.0f);
        input->SetAxis("Vertical", 1.0f);
        for (int i = 0; i < 150; ++i) {
            OnLadder({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});  // the trigger still holds it
            t.Step();
        }
        input->SetAxis("Vertical", 0.0f);
        EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
        EXPECT_LT(Feet().z, -2.0f);
    }
}

}  // namespace
