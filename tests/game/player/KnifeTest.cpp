// The knife on a small lightweight-set player, headless: the named buttons held as the
// touch controls hold them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/game/player/KnifeFixture.h"

namespace {

// Adds nothing to KnifeFixture: the knife k, its ray, the target, the thrower, the listeners and
// the kStab, kSwitch and kThrow clip lengths are inherited from it.
class KnifeTest : public game_test::KnifeFixture {};

// Makes no Ready() call and takes no step of its own, so it reads the state the fixture's setup
// leaves.
TEST_F(KnifeTest, ReadyingSetsTheRayHidesTheReticleAndComesUpInGripA) {
    EXPECT_FLOAT_EQ(ray->damage, k->damage);
    EXPECT_FLOAT_EQ(ray->range, k->range);
    EXPECT_FLOAT_EQ(ray->force, k->force);
    EXPECT_FLOAT_EQ(ray->inaccuracy, k->inaccuracy);
    EXPECT_EQ(ray->projectileCount, 1);
    EXPECT_FALSE(selector->ShowsAmmo());
    EXPECT_FALSE(reticle->ActiveSelf());
    EXPECT_TRUE(animation->IsPlaying("ReadyA"));
    EXPECT_TRUE(k->isA);
    EXPECT_EQ(k->myAudioSource->clip, k->readySound);
    EXPECT_TRUE(k->myAudioSource->IsPlaying());
}

TEST_F(KnifeTest, HeldFireStabsOncePerStabAnimationEachBlowLanding0_3SecondsAfterItsStab) {
    Ready();
    // Read before the press, so the blow times below include the frame that takes the press in.
    const double start = t->clock.GameTime();
    Press("Fire1", true);
    t.Step();
    EXPECT_TRUE(animation->IsPlaying("StabA"));
    t.Advance(0.27);
    EXPECT_TRUE(target->times.empty()) << "nothing lands before the blade gets there";
    // The step and the 0.27 s already spent are taken off, so the button comes up 1.1 s after the
    // press: after the third stab starts at 1.0 and before a fourth could at 1.5.
    t.Advance(1.1 - 0.27 - 1.0 / 60.0);
    Press("Fire1", false);
    // The third blow is due at 1.3 s, after the release; this runs on to 1.6 s so that it can
    // still land.
    t.Advance(0.5);
    ASSERT_EQ(target->times.size(), 3u);  // stabs at 0, 0.5, 1.0
    // With stabs 0.5 s apart the blows are due at 0.3, 0.8 and 1.3 s.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(target->times[i] - start, 0.3 + kStab * i, 0.04) << "blow " << i;
    EXPECT_TRUE(target->hits[0].melee);
    EXPECT_EQ(target->hits[0].attacker, player);
    const float pitch = k->fireAudioSource->pitch;
    EXPECT_GE(pitch, 0.98f);
    EXPECT_LE(pitch, 1.08f);
    EXPECT_TRUE(k->fireAudioSource->clip == k->fireSounds[0] ||
                k->fireAudioSource->clip == k->fireSounds[1]);
}

TEST_F(KnifeTest, HeldAimSwitchesTheGripOncePerSwitchAnimationAndDrawingReturnsToGripA) {
    Ready();
    Press("Aim", true);
    t.Step();
    EXPECT_FALSE(k->isA);
    EXPECT_TRUE(animation->IsPlaying("SwitchB"));
    // With the step before it this stops about 0.03 s short of the first switch's end; the next
    // 0.1 s carries it about 0.07 s past, where the held button has begun the second.
    t.Advance(kSwitch - 0.05);
    EXPECT_FALSE(k->isA) << "one switch per animation";
    t.Advance(0.1);
    EXPECT_TRUE(k->isA);
    EXPECT_TRUE(animation->IsPlaying("SwitchA"));
    // A third switch has begun by now, to grip B. Letting go does not undo it, and the wait after
    // the release lets its clip run out without a fourth.
    t.Advance(kSwitch);
    Press("Aim", false);
    t.Advance(kSwitch + 0.1);
    ASSERT_FALSE(k->isA);

    // Grip B stabs with B's clips; put away and drawn again it comes up in grip A.
    Press("Fire1", true);
    t.Step();
    Press("Fire1", false);
    EXPECT_TRUE(animation->IsPlaying("StabB"));
    t.Advance(kStab + 0.05);
    // Both messages are checked with no step between, so their handlers must act at once. The grip
    // in hand picks the hide clip, HideB here.
    k->Object().SendMessage("doRetract");
    EXPECT_TRUE(animation->IsPlaying("HideB"));
    k->Object().SendMessage("doNormal");
    EXPECT_TRUE(k->isA);
    EXPECT_TRUE(animation->IsPlaying("ReadyA"));
}

TEST_F(KnifeTest, AThrowPullsTheKnifeBackWhileTheThrowerRunsAndThrowsKeepASecondApart) {
    Ready();
    const glm::vec3 rest = k->GetTransform().LocalPosition();
    const double start = t->clock.GameTime();
    Press("ThrowGrenade", true);
    t.Step();
    Press("ThrowGrenade", false);
    // The thrower comes out and hears "throwstuff", on itself and its children.
    EXPECT_TRUE(thrower->ActiveSelf());
    ASSERT_EQ(throwHeard->times.size(), 1u);
    ASSERT_EQ(armHeard->times.size(), 1u);
    EXPECT_TRUE(k->retract);
    EXPECT_EQ(selector->grenades, 2) << "the knife counts no grenade off";
    t.Advance(0.4);
    EXPECT_LT(k->GetTransform().LocalPosition().y, rest.y - 0.1f);  // on its way back

    // A second press 0.8 s after the first is too soon.
    t.Advance(0.8 - 0.4 - 1.0 / 60.0);
    Press("ThrowGrenade", true);
    t.Step();
    Press("ThrowGrenade", false);
    EXPECT_EQ(throwHeard->times.size(), 1u);
    t.Advance(0.2);
    EXPECT_FALSE(thrower->ActiveSelf()) << "put away once its clip has run";
    EXPECT_FALSE(k->retract);

    // 1.2 s after the first it throws again.
    t.Advance(1.2 - (t->clock.GameTime() - start));
    // The wait before this is worked out from the clock, so it ends 1.2 s after the first press
    // whatever the steps added up to. That is only 0.4 s after the refused press, so a refused
    // press must not restart the one-second wait.
    Press("ThrowGrenade", true);
    t.Step();
    Press("ThrowGrenade", false);
    EXPECT_EQ(throwHeard->times.size(), 2u);

    // With no grenade left the button does nothing.
    t.Advance(kThrow + 1.2);
    // The wait has outlasted both the throw's clip and the one-second gap, so only the empty count
    // can hold this throw back.
    selector->grenades = 0;
    Press("ThrowGrenade", true);
    t.Advance(0.2);
    Press("ThrowGrenade", false);
    EXPECT_EQ(throwHeard->times.size(), 2u);
    EXPECT_FALSE(k->retract);
}

TEST_F(KnifeTest, PutAwayInTheMiddleOfAThrowTheKnifeTakesTheThrowerWithIt) {
    Ready();
    Press("ThrowGrenade", true);
    t.Step();
    Press("ThrowGrenade", false);
    ASSERT_TRUE(thrower->ActiveSelf());
    k->Object().SetActive(false);  // the selector swaps it out
    // No step runs in between: the thrower must be put away, and retract cleared, within the call
    // that deactivates the knife.
    EXPECT_FALSE(thrower->ActiveSelf());
    EXPECT_FALSE(k->retract);
}

TEST_F(KnifeTest, RunningTiltsTheKnifeIntoTheRunPoseAndStoppingBringsItBack) {
    Ready();
    Press("Run", true);
    input->SetAxis("Vertical", 1.0f);
    t.Advance(1.5);
    ASSERT_TRUE(movement->running);
    // The wanted rotation is a target and is compared exactly; the transform eases towards its
    // pose, so position and angles get a tolerance.
    EXPECT_EQ(k->wantedrotation, glm::vec3(k->runXrotation, k->runYrotation, 0.0f));
    EXPECT_LT(glm::distance(k->GetTransform().LocalPosition(), k->runposition), 0.01f);
    const glm::vec3 tilted = engine::Transform::ToEuler(k->GetTransform().LocalRotation());
    EXPECT_NEAR(tilted.x, 20.0f, 1.0f);
    // 330 degrees is the same turn as -30.
    EXPECT_NEAR(tilted.y, 330.0f, 1.5f);

    Press("Run", false);
    input->SetAxis("Vertical", 0.0f);
    t.Advance(2.0);
    EXPECT_EQ(k->wantedrotation, glm::vec3(0.0f));
    EXPECT_LT(glm::distance(k->GetTransform().LocalPosition(), k->normalposition), 0.01f);
    const glm::quat rest(1.0f, 0.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value. Above 0.999
    // the two are within about 5 degrees of each other.
    EXPECT_GT(std::abs(glm::dot(k->GetTransform().LocalRotation(), rest)), 0.999f);
}

TEST_F(KnifeTest, BothCamerasEaseBackToTheirNormalFieldOfView) {
    camera->SetFieldOfView(40.0f);  // left zoomed by the carbine
    weaponCamera->SetFieldOfView(20.0f);
    const float dt = t.FrameTime();
    t.Step();
    // One frame closes a share of 2 * dt of the gap. At 60 frames a second that is 1/30: 40 goes
    // to about 40.83, and the weapon camera's 20 to 20.4.
    EXPECT_NEAR(camera->FieldOfView(), 40.0f + (65.0f - 40.0f) * 2.0f * dt, 0.01f);
    EXPECT_NEAR(weaponCamera->FieldOfView(), 20.0f + (32.0f - 20.0f) * 2.0f * dt, 0.01f);
    t.Advance(3.0);
    // After 3 s at that rate about 0.2 % of the gap is left, some 0.06 of the 25 degrees, well
    // inside the tolerance.
    EXPECT_NEAR(camera->FieldOfView(), 65.0f, 0.2f);
    EXPECT_NEAR(weaponCamera->FieldOfView(), 32.0f, 0.2f);
}

}  // namespace
