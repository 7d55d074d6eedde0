// The player's camera on the real player rig, headless: a floor, the rig from the
// catalog, the named buttons pressed as the controls press them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "app/Host.h"
#include "content/catalog/Catalog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "framework/player/CharacterModel.h"
#include "framework/player/LookController.h"
#include "framework/player/OriginShifter.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/ViewBob.h"
#include "framework/player/WeaponSway.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/player/CameraControl.h"
#include "tests/support/TestWorld.h"

using game::CameraControl;

namespace {

constexpr const char* kToggle = "ToggleCamera";

// One world serves all cases of a test. A loop that spawns a rig per case therefore destroys both
// the player and the camera's parent at the end of each pass and steps once, so that the next
// Spawn finds its own "MainCamera" and not the old one.
class CameraControlTest : public ::testing::Test {
protected:
    // Systems and catalog come before any object, since Spawn asks the world for the rig by its
    // catalog name. The floor is 1 m thick and centred at -0.5, so its top lies at y = 0, where
    // the rig stands.
    CameraControlTest() {
        app::Host::AddSystems(t.GetWorld(), {});
        content::Catalog::RegisterAll(t.GetWorld());
        input = t->System<engine::Input>();
        Box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
    }
    ~CameraControlTest() override { t->Shutdown(); }

    // Place and size are set inside the Build callback, together with the creation, so the
    // collider is complete before it starts.
    engine::SceneObject& Box(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        engine::SceneObject* made = nullptr;
        t.Build([&](engine::World& w) {
            made = &w.CreateObject(name);
            made->transform.SetPosition(centre);
            made->AddComponent<engine::BoxCollider>().size = size;
        });
        return *made;
    }

    // The rig standing at the origin facing +Z with a pistol in hand, settled for 1.5 s
    // (past the first second after the load, when the view settles faster). `dress` adds
    // to the rig before it starts.
    void Spawn(const std::function<void(engine::SceneObject&)>& dress = {}) {
        // Instantiating and dressing share one Build call, which is what lets `dress` add
        // components the rig's own scripts can find when they start.
        t.Build([&](engine::World& w) {
            player = w.Instantiate("Player/PlayerRig");
            if (player && dress) dress(*player);
        });
        ASSERT_NE(player, nullptr);
        auto* set = player->GetComponentInChildren<framework::PlayerWeaponSet>(true);
        // The weapon is handed over before the first step below, so the weapon set already owns
        // slot 1 when it picks its first weapon.
        set->HandlerAt(1)->haveWeapon = true;
        set->firstWeapon = 1;
        camera = t->FindWithTag("MainCamera")->GetComponent<CameraControl>();
        ASSERT_NE(camera, nullptr);
        motor = player->GetComponent<framework::PlayerMotor>();
        // The look controller sits on the camera's parent, not on the player object. This is also
        // the object the tests destroy beside the player.
        look = camera->Object().Parent()->GetComponent<framework::LookController>();
        t.Advance(1.5);
    }

    // Holds the button for `frames` steps and then runs one more with it up, so the release has
    // been handled on return. The default tap thus takes two frames.
    void Tap(const std::string& button, int frames = 1) {
        input->SetButton(button, true);
        t.Step(frames);
        input->SetButton(button, false);
        t.Step();
    }

    glm::vec3 Feet() const { return player->transform.Position(); }
    glm::vec3 CameraAt() const { return camera->Object().transform.Position(); }

    // Each step is a fixed 1/60 s, so frame counts in the tests are times: 120 steps are 2 s.
    testing_support::TestWorld t{1.0f / 60.0f};
    engine::Input* input = nullptr;
    engine::SceneObject* player = nullptr;
    CameraControl* camera = nullptr;
    framework::PlayerMotor* motor = nullptr;
    framework::LookController* look = nullptr;
};

// 400 loses one turn and gives 40, 750 loses two and gives 30. -400 becomes -40 and not 320, which
// the wide range lets through and the range from -25 clamps to -25. Values already within a turn,
// such as 100, are only clamped.
TEST(CameraControlClampAngle, WrapsByWholeTurnsKeepingTheSignThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case& c :
         {Case{400.0f, -25.0f, 85.0f, 40.0f}, Case{-400.0f, -360.0f, 360.0f, -40.0f},
          Case{-400.0f, -25.0f, 85.0f, -25.0f}, Case{100.0f, -25.0f, 85.0f, 85.0f},
          Case{-30.0f, -25.0f, 85.0f, -25.0f}, Case{750.0f, -360.0f, 360.0f, 30.0f},
          Case{60.0f, -25.0f, 85.0f, 60.0f}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

TEST_F(CameraControlTest, DrivesTheRigInFirstPerson) {
    Spawn();
    EXPECT_FALSE(camera->thirdPersonActive);
    // The player stands still here, so the smoothing has nothing left to catch up and the camera
    // must sit at eye height within 1 cm.
    EXPECT_NEAR(glm::distance(CameraAt(), Feet() + glm::vec3(0.0f, motor->standEyeHeight, 0.0f)),
                0.0f, 0.01f);
    EXPECT_EQ(camera->returnSpeedAmt, 4.0f);

    // Walking, the head trails the body by about the smoothing time and the bob stays small.
    input->SetAxis("Vertical", 1.0f);
    float maxPitch = 0.0f, maxRoll = 0.0f;
    // Two seconds of walking, long enough for the trailing distance to settle before it is
    // measured after the loop.
    for (int i = 0; i < 120; ++i) {
        t.Step();
        const glm::vec3 e = camera->Object().transform.LocalEulerAngles();
        auto signedAngle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
        maxPitch = std::max(maxPitch, std::fabs(signedAngle(e.x)));
        maxRoll = std::max(maxRoll, std::fabs(signedAngle(e.z)));
    }
    // At a steady speed a smoothed follower trails by about speed times smoothing time. The upper
    // bound allows half as much again, and the lower one proves that smoothing is on at all.
    const float lag = Feet().z - CameraAt().z;
    EXPECT_GT(lag, 0.0f);
    EXPECT_LT(lag, motor->walkSpeed * camera->camSmoothSpeed * 1.5f);
    EXPECT_LT(maxPitch, 1.0f);
    EXPECT_LT(maxRoll, 1.0f);
    input->SetAxis("Vertical", 0.0f);
}

// The player jumps 100 m in one frame. A recentre of the world (the player moved with
// it) and a script's move take the head along at once; anything else is smoothed.
TEST_F(CameraControlTest, TakesTheHeadAlongARecentreOrAScriptedMoveAndSmoothsTheRest) {
    // Recentre stamps the OriginShifter, Scripted stamps the camera's movingTime, and Plain stamps
    // neither, so the camera has no excuse to skip its smoothing.
    enum class Jump { Recentre, Scripted, Plain };
    struct Case {
        Jump jump;
        float minTrail, maxTrail;  // metres the head trails the body a frame after the jump
    };
    // After one frame the first two may trail by at most 1 cm of the 100 m, while the plain jump
    // must still be at least 10 m behind.
    for (const Case& c : {Case{Jump::Recentre, 0.0f, 0.01f}, Case{Jump::Scripted, 0.0f, 0.01f},
                          Case{Jump::Plain, 10.0f, 100.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.jump));
        framework::OriginShifter* shifter = nullptr;
        Spawn([&](engine::SceneObject& rig) {
            if (c.jump == Jump::Recentre) shifter = &rig.AddComponent<framework::OriginShifter>();
        });
        // The shifter is added only in the recentre case. The camera must have found it by itself,
        // and must hold null in the other two.
        ASSERT_EQ(camera->OriginShifterComponent.Get(), shifter);
        player->transform.SetPosition(Feet() + glm::vec3(100.0f, 0.0f, 0.0f));
        // The stamp is the current game time and is written before the step, so the camera sees a
        // move that has only just happened.
        if (shifter) shifter->lastRecentreTime = t->clock.GameTime();
        if (c.jump == Jump::Scripted) camera->movingTime = t->clock.GameTime();
        t.Step();
        const float trail = Feet().x - CameraAt().x;
        EXPECT_GE(trail, c.minTrail);
        EXPECT_LE(trail, c.maxTrail);
        t->Destroy(player);
        t->Destroy(camera->Object().Parent());
        t.Step();
    }
}

// Does not use Spawn, whose 1.5 s wait would already be past the window. The checks fall at 0.5 s
// and 1.1 s, on either side of the first second.
TEST_F(CameraControlTest, SettlesTheViewAtSpeed32InTheFirstSecondAfterTheLoad) {
    player = t->Instantiate("Player/PlayerRig");
    camera = t->FindWithTag("MainCamera")->GetComponent<CameraControl>();
    t.Advance(0.5);
    EXPECT_EQ(camera->returnSpeedAmt, 32.0f);
    t.Advance(0.6);
    EXPECT_EQ(camera->returnSpeedAmt, 4.0f);
}

// The view starts out nearer to the head when sprinting (0.3) than when standing (0.45), and both
// cases ease to the same 6.5.
TEST_F(CameraControlTest, EntersThirdPersonOnThePressAndEasesOutToTheZoomDistance) {
    struct Case {
        bool sprint;
        float startDistance;
    };
    for (const Case& c : {Case{false, 0.45f}, Case{true, 0.3f}}) {
        SCOPED_TRACE(c.sprint ? "sprinting" : "standing");
        Spawn();
        if (c.sprint) {
            input->SetAxis("Vertical", 1.0f);
            input->SetButton("Run", true);
            // Sprinting needs a moment to set in, and it must be on before the press, since that
            // is when the start distance is chosen.
            t.Advance(0.3);
            ASSERT_TRUE(motor->sprinting);
        }
        input->SetButton(kToggle, true);
        // The button is still down here, so the checks below prove that the press enters third
        // person and not the release.
        t.Step();
        EXPECT_TRUE(camera->thirdPersonActive);
        EXPECT_TRUE(look->thirdPerson);
        EXPECT_FLOAT_EQ(camera->zoomDistance, 6.5f);
        // This frame already eased once from the start distance.
        const float sdt = t->clock.SmoothDeltaTime();
        // With a smoothed frame time of 1/60 the factor is 9/60 = 0.15: standing gives 0.45 + 6.05
        // * 0.15 = 1.3575, sprinting 0.3 + 6.2 * 0.15 = 1.23.
        EXPECT_NEAR(camera->smoothedDistance,
                    c.startDistance + (6.5f - c.startDistance) * sdt * 9.0f, 1e-4f);
        input->SetButton(kToggle, false);
        input->SetAxis("Vertical", 0.0f);
        input->SetButton("Run", false);
        // Each frame leaves 85% of the remaining distance, so 6.05 m falls below 1 cm after about
        // 40 frames; 2 s is 120.
        t.Advance(2.0);
        EXPECT_TRUE(camera->thirdPersonActive) << "the release of the entering press stays";
        EXPECT_NEAR(camera->smoothedDistance, 6.5f, 0.01f);
        const auto* sway = camera->weaponObj->GetComponent<framework::WeaponSway>();
        EXPECT_FALSE(sway->IsEnabled());
        t->Destroy(player);
        t->Destroy(camera->Object().Parent());
        t.Step();
    }
}

// The pivot stands above the player; the camera looks along +Z from behind it (-Z).
TEST_F(CameraControlTest, KeepsTheCameraInFrontOfWallsButNotOfUsableOrUnmarkedOnes) {
    struct Case {
        const char* wallTag;  // nullptr: no wall
        float expectedCorrection;
        float expectedBehind;  // metres from the pivot along the view
    };
    // A wall whose face the sphere (radius 0.3) meets after 3 m of travel: 3 - 6.5 - 0.5.
    for (const Case& c : {Case{"Untagged", -4.0f, 2.5f}, Case{"Usable", 0.0f, 6.5f},
                          Case{"NoHitMark", 0.0f, 6.5f}, Case{nullptr, 0.0f, 6.5f}}) {
        SCOPED_TRACE(c.wallTag ? c.wallTag : "no wall");
        engine::SceneObject* wall = nullptr;
        if (c.wallTag) {
            // The wall is 0.5 thick and centred at -3.55, so its near face is at z = -3.3. A
            // sphere of radius 0.3 starting at z = 0 touches it after 3 m.
            wall = &Box("Wall", {0.0f, 2.0f, -3.3f - 0.25f}, {20.0f, 4.0f, 0.5f});
            wall->SetTag(c.wallTag);
        }
        Spawn();
        camera->offset = camera->offsetAmt = {0.0f, 1.45f};  // straight behind
        Tap(kToggle);
        t.Advance(3.0);
        EXPECT_NEAR(camera->targetDistance, c.expectedCorrection, 0.01f);
        // The two parts add up to the real distance: the zoom eases to 6.5 and the correction to
        // -4, which leaves 2.5 in front of the wall.
        EXPECT_NEAR(camera->currentDistance + camera->smoothedDistance, c.expectedBehind, 0.02f);
        // Measures the same distance on the transform itself. With no sideways offset and a level
        // view along +Z, the difference in z is all of it.
        EXPECT_NEAR(Feet().z - CameraAt().z, c.expectedBehind, 0.02f);
        t->Destroy(player);
        t->Destroy(camera->Object().Parent());
        // The wall has to go as well, or it would still block the camera in the next case.
        if (wall) t->Destroy(wall);
        t.Step();
    }
}

// -60 is held at the lower limit of -25, while 30 and 80 lie inside the limits and pass unchanged.
TEST_F(CameraControlTest, HoldsThePitchOfTheOrbitBetweenItsLimits) {
    struct Case {
        float lookPitch;
        float expectedVertical;
    };
    for (const Case& c : {Case{-60.0f, -25.0f}, Case{30.0f, 30.0f}, Case{80.0f, 80.0f}}) {
        SCOPED_TRACE(c.lookPitch);
        Spawn();
        Tap(kToggle);
        // Set after third person is entered, so the orbit has to take its pitch from the look
        // controller while it runs.
        look->SetYawPitch(0.0f, c.lookPitch);
        t.Advance(1.0);
        EXPECT_FLOAT_EQ(camera->vertical, c.expectedVertical);
        // The camera looks along the orbit's pitch (up positive).
        const glm::vec3 forward = camera->Object().transform.Forward();
        // Forward has length 1, so the arcsine of its y is the pitch in radians, and 57.29578
        // turns it into degrees.
        EXPECT_NEAR(std::asin(forward.y) * 57.29578f, c.expectedVertical, 0.5f);
        t->Destroy(player);
        t->Destroy(camera->Object().Parent());
        t.Step();
    }
}

// One frame of scroll 1 takes 5 off the distance, 6.5 to 1.5. Further frames would pass below zero
// and are held at 1.45. The same step outward would give 11.5 and is held at 10. Without the orbit
// the distance stays at 6.5.
TEST_F(CameraControlTest, ScrollsTheDistanceOnlyWhileOrbitingWithinItsLimits) {
    struct Case {
        bool holdToggle;
        float scroll;
        int frames;
        float expected;
    };
    for (const Case& c : {Case{true, 1.0f, 1, 1.5f}, Case{true, 1.0f, 3, 1.45f},
                          Case{true, -1.0f, 1, 10.0f}, Case{false, 1.0f, 3, 6.5f}}) {
        SCOPED_TRACE(testing::Message() << c.scroll << " x" << c.frames
                                        << (c.holdToggle ? " orbiting" : " not orbiting"));
        Spawn();
        input->SetButton(kToggle, true);
        t.Advance(0.3);  // held past 0.2 s: free orbit
        if (!c.holdToggle) {
            // Letting go after the long hold ends the orbit but stays in third person, which gives
            // the case where scrolling must do nothing.
            input->SetButton(kToggle, false);
            t.Step();
        }
        ASSERT_EQ(camera->rotating, c.holdToggle);
        ASSERT_FLOAT_EQ(camera->zoomDistance, 6.5f);
        input->SetAxis("Mouse Scroll Wheel", c.scroll);
        t.Step(c.frames);
        input->SetAxis("Mouse Scroll Wheel", 0.0f);
        EXPECT_FLOAT_EQ(camera->zoomDistance, c.expected);
        // The input outlives the rig. A button left down would give the next case no fresh press
        // to enter third person with.
        input->SetButton(kToggle, false);
        t->Destroy(player);
        t->Destroy(camera->Object().Parent());
        t.Step();
    }
}

// A press of 1 frame is a tap and goes back. 40 frames, about 0.67 s, count as a hold for
// orbiting, so its release stays in third person. The third case taps as well, but
// allowFirstPerson bars the way back.
TEST_F(CameraControlTest, ATapInThirdPersonEasesBackIntoTheHead) {
    struct Case {
        int holdFrames;
        bool allowFirstPerson;
        bool backInFirstPerson;
    };
    for (const Case& c : {Case{1, true, true}, Case{40, true, false}, Case{1, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.holdFrames << " frames, first person "
                                        << (c.allowFirstPerson ? "allowed" : "barred"));
        framework::CharacterModel* model = nullptr;
        Spawn([&](engine::SceneObject& rig) {
            model =
                &rig.FindChild("Player Character Model")->AddComponent<framework::CharacterModel>();
        });
        // The test adds this model to the rig itself and then hands it to the camera, so the
        // camera has a body to report the switch to.
        camera->CharacterModelComponent = model;
        camera->allowFirstPerson = c.allowFirstPerson;
        Tap(kToggle);
        t.Advance(1.5);
        ASSERT_TRUE(camera->thirdPersonActive);
        // A yaw and pitch away from zero, so that the checks at the end can tell a kept view
        // direction from a reset one.
        look->SetYawPitch(40.0f, 10.0f);
        const double tappedAt = t->clock.GameTime();
        Tap(kToggle, c.holdFrames);
        t.Advance(1.5);
        EXPECT_EQ(!camera->thirdPersonActive, c.backInFirstPerson);
        // The body hears of the return the moment the view is back in the head.
        if (c.backInFirstPerson) {
            // The stamp lies after the tap and within a second of it, because the view first has
            // to ease back into the head.
            EXPECT_GT(model->thirdPersonSwitchTime, tappedAt);
            EXPECT_LT(model->thirdPersonSwitchTime, tappedAt + 1.0);
        } else {
            // -100 shows that no return was reported, and that entering third person does not
            // stamp the field either.
            EXPECT_EQ(model->thirdPersonSwitchTime, -100.0);
        }
        if (c.backInFirstPerson) {
            EXPECT_FALSE(camera->tpState);
            EXPECT_FALSE(look->thirdPerson);
            EXPECT_TRUE(look->IsEnabled());
            EXPECT_TRUE(camera->weaponObj->GetComponent<framework::WeaponSway>()->IsEnabled());
            EXPECT_FLOAT_EQ(camera->smoothedDistance, 0.0f);
            // Back at the head, looking where the orbit looked.
            EXPECT_NEAR(glm::distance(CameraAt(), Feet() + glm::vec3(0.0f, motor->midPos, 0.0f)),
                        0.0f, 0.01f);
            EXPECT_NEAR(look->rotationX, 40.0f, 0.01f);
            EXPECT_NEAR(look->rotationY, 10.0f, 0.01f);
            const glm::vec3 forward = camera->Object().transform.Forward();
            EXPECT_NEAR(std::asin(forward.y) * 57.29578f, 10.0f, 0.5f);
        }
        t->Destroy(player);
        t->Destroy(camera->Object().Parent());
        t.Step();
    }
}

// While aiming, tpScopeState remembers that the sights were entered from third person. Letting go
// uses that to return there and clears it, so both flags must change together.
TEST_F(CameraControlTest, AimingLeavesThirdPersonForTheSightsAndReturnsWhenLetGo) {
    Spawn();
    Tap(kToggle);
    t.Advance(1.0);
    input->SetButton("Aim", true);
    t.Step(3);
    EXPECT_FALSE(camera->thirdPersonActive);
    EXPECT_TRUE(camera->tpScopeState);
    input->SetButton("Aim", false);
    t.Step(3);
    EXPECT_TRUE(camera->thirdPersonActive);
    EXPECT_FALSE(camera->tpScopeState);
}

// The dip is 0.3 * 11 / 60 = 0.055 deep. One frame more or less would change it by 0.005, so the
// tolerance of 0.003 catches a dip that is a single frame off.
TEST_F(CameraControlTest, DipsTheWeaponAfterALandingUnlessAScriptJustMovedThePlayer) {
    struct Case {
        bool scriptedMove;
        float deepest;
    };
    // 11 frames down at 1/60 each, times 0.3 unzoomed.
    for (const Case& c : {Case{false, -0.3f * 11.0f / 60.0f}, Case{true, 0.0f}}) {
        SCOPED_TRACE(c.scriptedMove ? "moved by a script" : "a plain jump");
        Spawn();
        auto* bob = player->GetComponent<framework::ViewBob>();
        input->SetButton("Jump", true);
        t.Step();
        input->SetButton("Jump", false);
        ASSERT_TRUE(motor->jumping);
        float deepest = 0.0f;
        bool landed = false;
        bool moved = false;
        // Runs until the landing is over and landValue is back at 0. The cap of 150 frames, 2.5 s,
        // ends the loop if that does not happen.
        for (int i = 0; i < 150 && !(landed && camera->landValue == 0.0f); ++i) {
            // A script places the falling player: the landing that follows is not a jump's.
            if (c.scriptedMove && !moved && motor->velocity.y < 0.0f) {
                // Stamped once, on the first falling frame, so the landing has to come soon enough
                // after it to count as the script's.
                camera->movingTime = t->clock.GameTime();
                moved = true;
            }
            t.Step();
            // Latches: the jump was confirmed above, so the first frame without it is the landing.
            landed = landed || !motor->jumping;
            // The dip is negative, so the minimum is its deepest point. It starts at 0, which is
            // what the scripted case must keep.
            deepest = std::min(deepest, bob->jumpAmount);
        }
        EXPECT_TRUE(landed);
        EXPECT_NEAR(deepest, c.deepest, 0.003f);
        EXPECT_EQ(bob->jumpAmount, 0.0f) << "the dip is over within 0.35 s";
        t->Destroy(player);
        t->Destroy(camera->Object().Parent());
        t.Step();
    }
}

}  // namespace
