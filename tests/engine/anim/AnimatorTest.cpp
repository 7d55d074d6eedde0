/*
 * Tests the animator as a state machine, without clips: parameters, transitions and the time spent
 * in a state. The fixture gives one animator a small soldier controller. A test sets parameters,
 * steps the world so that transitions are taken, and then reads the state and its normalised time.
 * Setting a parameter changes no state until a step, whereas Rebind shows its result at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;
using When = AnimatorController::Test;

namespace {

// The shape an NPC uses: an integer picks the gait, a trigger starts a one-pass attack that
// returns to idle when it ends.
std::shared_ptr<AnimatorController> SoldierController() {
    // Idle is added first and is the state the animator starts in. Walk and Run can be entered
    // from any state, so one gait changes straight to the other, but going back to Idle takes
    // AnimState 0. Attack does not loop and leaves by its exit time.
    auto c = std::make_shared<AnimatorController>();
    c->AddInt("AnimState").AddTrigger("Attack");
    c->AddState("Idle", 2.0f).AddState("Walk", 1.0f).AddState("Run", 0.5f);
    c->AddState("Attack", 0.5f, false);
    c->AddAnyStateTransition("Attack").WhenTrigger("Attack");
    c->AddAnyStateTransition("Walk").When("AnimState", When::Equals, 1);
    c->AddAnyStateTransition("Run").When("AnimState", When::Equals, 2);
    c->AddTransition("Walk", "Idle").When("AnimState", When::Equals, 0);
    c->AddTransition("Run", "Idle").When("AnimState", When::Equals, 0);
    c->AddTransition("Attack", "Idle").AtExitTime(1.0f);
    return c;
}

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        t.Build([&](World& w) {
            animator = &w.CreateObject("soldier").AddComponent<Animator>();
            animator->controller = SoldierController();
        });
    }

    TestWorld t{1.0f / 100.0f};
    // Owned by the world, and valid for as long as t is.
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorFixture, TriggerRunsAOnePassStateThenReturns) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("Attack");
    t.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);
    t.Advance(0.25);
    // 0.25 s of a 0.5 s state is half a pass. The tolerance allows for about one frame, which is
    // 0.02 of a pass.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.021f);
    EXPECT_TRUE(t.StepUntil([&] { return animator->IsInState("Idle"); }, 1.0));
    EXPECT_NEAR(t->clock.RealTime(), 0.5, 0.021);
    // The trigger was used up: no second attack.
    t.Advance(1.0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorFixture, IntegerParameterPicksTheStateAndTimeRunsOnInIt) {
    struct Case {
        int animState;
        const char* state;
    };
    // Covers a gait reached from Idle, a change from one gait to another, and the return to Idle.
    // It ends on Walk, which the timing check below goes on from.
    for (Case c : {Case{1, "Walk"}, Case{2, "Run"}, Case{0, "Idle"}, Case{1, "Walk"}}) {
        animator->SetInteger("AnimState", c.animState);
        t.Step();
        EXPECT_EQ(animator->CurrentStateName(), c.state) << c.animState;
    }
    EXPECT_EQ(animator->GetInteger("AnimState"), 1);
    // A held condition does not re-enter the state every frame: time keeps running, and the
    // whole part of the normalised time counts the loops.
    t.Advance(2.5);
    EXPECT_TRUE(animator->IsInState("Walk"));
    // Walk lasts 1 s, so 2.5 s is two loops and a half.
    EXPECT_NEAR(animator->NormalizedTime(), 2.5f, 0.03f);
}

TEST_F(AnimatorFixture, RebindResetsStateParametersAndTriggers) {
    animator->SetInteger("AnimState", 2);
    t.Step(10);
    // No frame runs between this and the rebind, so the trigger is still waiting when the rebind
    // clears it.
    animator->SetTrigger("Attack");
    animator->Rebind();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_EQ(animator->GetInteger("AnimState"), 0);
    // A surviving trigger would start Attack here, and a surviving AnimState of 2 would start Run.
    t.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the trigger went with the rebind
}

TEST_F(AnimatorFixture, TimeScaleFreezesItUnlessUnscaled) {
    animator->SetInteger("AnimState", 1);
    t.Step();
    t.SetTimeScale(0.0f);
    t.Advance(0.5);
    // The step that entered Walk may already have counted one frame, hence the tolerance.
    EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 0.011f);
    animator->unscaledTime = true;
    t.Advance(0.5);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.011f);
}

TEST_F(AnimatorFixture, LoopingExitTimeFiresOncePerPass) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInt("Go").AddState("Spin", 1.0f).AddState("Done", 1.0f, false);
    c->AddTransition("Spin", "Done").When("Go", When::Equals, 1).AtExitTime(0.5f);
    // Replacing the controller while running starts over in the new one's first state, Spin.
    animator->controller = c;
    t.Advance(0.7);
    animator->SetInteger("Go", 1);  // past this pass's exit point: waits for the next one
    t.Advance(0.7);
    EXPECT_TRUE(animator->IsInState("Spin"));
    // The exit point comes at 0.5 s, 1.5 s and so on. The condition is met from 0.7 s, so at 1.4 s
    // the animator still spins, and by 1.55 s it has left.
    t.Advance(0.15);
    EXPECT_TRUE(animator->IsInState("Done"));
}

TEST_F(AnimatorFixture, UnknownNamesAreWarnedOnceAndIgnored) {
    animator->SetInteger("Speed", 3);
    animator->SetInteger("Speed", 4);
    animator->SetFloat("AnimState", 1.5f);  // an int parameter
    animator->Play("Dance");
    // An unknown parameter reads as 0, and the float write of the wrong type left the integer as
    // it was.
    EXPECT_EQ(animator->GetInteger("Speed"), 0);
    EXPECT_EQ(animator->GetInteger("AnimState"), 0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateLength("Dance"), 0.0f);
    // Three uses of 'Speed' give one warning. 'Dance' is reported by both Play and StateLength,
    // which makes two.
    EXPECT_EQ(t.Captured().Count("no parameter 'Speed'"), 1);
    EXPECT_EQ(t.Captured().Count("wrong type of parameter 'AnimState'"), 1);
    EXPECT_EQ(t.Captured().Count("no state 'Dance'"), 2);

    auto broken = std::make_shared<AnimatorController>();
    broken->AddState("Idle", 1.0f);
    // The transition stays in the controller's list but is marked invalid.
    broken->AddAnyStateTransition("Nowhere").WhenTrigger("Jump");
    EXPECT_FALSE(broken->Transitions().front().valid);
    EXPECT_TRUE(t.Captured().Contains("unknown state 'Nowhere'"));
}
