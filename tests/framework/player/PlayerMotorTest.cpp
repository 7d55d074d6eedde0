/*
 * Drives a player through simulated time with scripted axes and buttons, then checks where its
 * feet end up and what the motor's state says. A test places the boxes it needs, spawns the
 * player, sets input that stays in force until changed, and advances the world before it reads
 * anything. Some expected values come from the motor's own speed, height and lean fields, while
 * others are distances worked out from the box sizes. Forward at spawn is +z and the start is the
 * origin, so a foot coordinate can be read directly as distance travelled.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CharacterController.h"
#include "tests/framework/PlayerRange.h"

using framework::PlayerMotor;

namespace {

class PlayerMotorTest : public framework_test::PlayerRange {};

TEST_F(PlayerMotorTest, WalksForwardAtWalkSpeedAndStopsAtAWall) {
    Box("Wall", {0.0f, 1.5f, 6.0f}, {10.0f, 3.0f, 0.5f});
    Spawn();
    input->SetAxis("Vertical", 1.0f);
    t.Advance(1.0);
    const float walked = Feet().z;
    EXPECT_GT(walked, motor->walkSpeed * 0.75f);  // quick to speed, no ice skating
    EXPECT_TRUE(motor->moving);
    // Four seconds of walking in all must be enough to cover the 5.35 m to the resting point, or
    // the check below would measure a player still on its way.
    t.Advance(3.0);
    // The wall's face is at z = 5.75; the capsule stops its radius short of it.
    EXPECT_NEAR(Feet().z, 5.75f - 0.4f, 0.05f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    input->SetAxis("Vertical", 0.0f);
    t.Advance(0.5);
    EXPECT_FALSE(motor->moving);
}

TEST_F(PlayerMotorTest, SlidesAlongAWallHitAtAnAngle) {
    Box("Wall", {0.0f, 1.5f, 3.0f}, {20.0f, 3.0f, 0.5f});
    Spawn();
    input->SetAxis("Vertical", 1.0f);
    input->SetAxis("Horizontal", 1.0f);
    t.Advance(3.0);
    // The near face is at 3 - 0.25 = 2.75. A capsule of radius 0.4 rests at 2.35, and using 0.39
    // leaves a centimetre of tolerance.
    EXPECT_LT(Feet().z, 2.75f - 0.39f);
    EXPECT_GT(Feet().x, 4.0f);  // the sideways part carries on along the wall
}

TEST_F(PlayerMotorTest, ClimbsAStepUpToTheStepOffsetButNotALedge) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.35f, true}, Case{0.7f, false}}) {
        SCOPED_TRACE(c.height);
        // Half the height as the centre puts the bottom on the ground, and a depth of 12 centred
        // at 8 puts the front face at z = 2, whatever the height.
        engine::SceneObject& step =
            Box("Step", {0.0f, c.height * 0.5f, 8.0f}, {6.0f, c.height, 12.0f});
        Spawn();
        input->SetAxis("Vertical", 1.0f);
        t.Advance(2.0);
        if (c.climbs) {
            EXPECT_NEAR(Feet().y, c.height, 0.05f);
            // Well past the front edge at z = 2, so the height above is that of a player standing
            // on the step and not of one caught on its edge.
            EXPECT_GT(Feet().z, 2.5f);
        } else {
            EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
            EXPECT_LT(Feet().z, 2.0f - 0.39f);
            // Together with the line above this allows only 1.55 to 1.61, around the resting place
            // at 2 - 0.4 = 1.6.
            EXPECT_GT(Feet().z, 2.0f - 0.45f) << "held against the ledge, not thrown back";
        }
        // The next case spawns a new player in the same world, so the axis is released and
        // everything this one made is removed. The camera rig has to be found by name because it
        // outlives the player.
        input->SetAxis("Vertical", 0.0f);
        t->Destroy(player);
        t->Destroy(&step);
        t->Destroy(t->Find("Camera Rig"));
        // Destroyed objects go at the end of a frame, so one step clears them before the next box
        // is placed.
        t.Step();
    }
}

TEST_F(PlayerMotorTest, JumpsClearOfTheGroundAndLandsAgain) {
    Spawn();
    Hold("Jump");
    EXPECT_TRUE(motor->jumping);
    float peak = 0.0f;
    // The top of the jump is passed inside the loop, so the height is sampled after each step. The
    // loop is also long enough for the landing checked below.
    for (int i = 0; i < 90; ++i) {
        t.Step();
        peak = std::max(peak, Feet().y);
    }
    EXPECT_GT(peak, 0.8f);
    EXPECT_LT(peak, 1.5f);
    EXPECT_TRUE(motor->grounded);
    EXPECT_FALSE(motor->jumping);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
}

// Pressed against a wall too tall to climb, the player still jumps, and falls back.
TEST_F(PlayerMotorTest, JumpsAndLandsWhilePushingIntoAWall) {
    // The near face is at 3 - 1 = 2 and the top at 2 m, so a jump that peaks below 1.5 m cannot
    // end on the wall.
    Box("Wall", {0.0f, 1.0f, 3.0f}, {6.0f, 2.0f, 2.0f});
    Spawn();
    input->SetAxis("Vertical", 1.0f);
    t.Advance(1.0);
    Hold("Jump");
    float peak = 0.0f;
    for (int i = 0; i < 90; ++i) {
        t.Step();
        peak = std::max(peak, Feet().y);
    }
    EXPECT_GT(peak, 0.8f);
    // The forward axis is still held here, so being grounded at height 0 shows that contact with
    // the wall does not keep the player up.
    EXPECT_TRUE(motor->grounded);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    EXPECT_LT(Feet().z, 2.0f - 0.39f);
}

TEST_F(PlayerMotorTest, CrouchesLowerAndSlowerAndCannotStandUpUnderALowCeiling) {
    Box("Low Roof", {0.0f, 1.55f, 5.0f}, {6.0f, 0.3f, 4.0f});  // underside at 1.4 m
    Spawn();
    // The button works as a toggle: this press lasts through the whole walk, and the second one
    // further down is the request to stand.
    Hold("Crouch");
    EXPECT_TRUE(motor->crouched);
    EXPECT_NEAR(motor->CapsuleHeight(), motor->crouchHeight, 1e-4f);
    input->SetAxis("Vertical", 1.0f);
    t.Advance(1.0);
    // Over exactly one second, distance equals mean speed, so the crouch speed with 5% to spare is
    // the upper limit.
    EXPECT_LT(Feet().z, motor->crouchSpeed * 1.05f);
    t.Advance(1.2);
    // The roof covers z = 3 to 7. If the player has not got beneath it, the stand-up checks mean
    // nothing, so the test stops here.
    ASSERT_GT(Feet().z, 3.2f);  // under the roof
    input->SetAxis("Vertical", 0.0f);
    Hold("Crouch");
    EXPECT_TRUE(motor->crouched) << "stood up into the roof";
    t.Advance(0.5);
    EXPECT_LT(motor->midPos, motor->standEyeHeight - 0.4f);
}

TEST_F(PlayerMotorTest, SprintsOnlyForwardAndStanding) {
    Spawn();
    input->SetButton("Run", true);
    input->SetAxis("Vertical", 1.0f);
    t.Advance(0.5);
    EXPECT_TRUE(motor->sprinting);
    // Run is still held, so the reversed axis alone has to end the sprint, and within a single
    // step.
    input->SetAxis("Vertical", -1.0f);
    t.Step();
    EXPECT_FALSE(motor->sprinting);
}

TEST_F(PlayerMotorTest, LeanMovesTheLeanPointSideways) {
    Spawn();
    input->SetButton("LeanRight", true);
    t.Advance(0.5);
    EXPECT_NEAR(motor->leanAmount, 1.0f, 1e-4f);
    EXPECT_NEAR(motor->leanPos, motor->leanDistance, 1e-4f);
    // The player stands at x = 0 facing +z, so its right is world +x and the lean point's x is the
    // lean distance itself.
    EXPECT_NEAR(motor->leanPoint->transform.Position().x, motor->leanDistance, 1e-3f);
    input->SetButton("LeanRight", false);
    input->SetButton("LeanLeft", true);
    // From full right to full left is twice the travel of the first lean, hence twice the time.
    t.Advance(1.0);
    EXPECT_NEAR(motor->leanAmount, -1.0f, 1e-4f);
}

TEST_F(PlayerMotorTest, MovesRelativeToTheLookYaw) {
    Spawn();
    // A yaw of 90 degrees turns forward from +z to +x, so the walk should show in x and leave z
    // near 0.
    look->SetYawPitch(90.0f, 0.0f);
    input->SetAxis("Vertical", 1.0f);
    t.Advance(1.0);
    EXPECT_GT(Feet().x, 2.5f);
    EXPECT_NEAR(Feet().z, 0.0f, 0.1f);
}

// The third-person camera orbits a player standing idle: the look turns the camera, the
// body keeps its heading until the orbit ends.
TEST_F(PlayerMotorTest, KeepsItsHeadingWhileTheThirdPersonCameraOrbits) {
    Spawn();
    const glm::vec3 facing = player->transform.Forward();
    look->rotationX = 120.0f;
    for (int frame = 0; frame < 3; ++frame) {
        // As the orbiting camera leaves them each frame (this one, in first person, clears
        // them again after the body has moved).
        look->thirdPerson = look->idleRotate = true;
        t.Step();
    }
    EXPECT_NEAR(glm::dot(player->transform.Forward(), facing), 1.0f, 1e-4f);
    // Without the flags being set again the orbit is over, and one step is enough for the body to
    // take up the 120 degree look.
    t.Step();
    EXPECT_NEAR(player->transform.EulerAngles().y, 120.0f, 0.5f);
}

}  // namespace
