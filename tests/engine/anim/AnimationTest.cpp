/*
 * Tests keyed curves, the clips made of them, and the two ways a clip gets played: by an Animation
 * component or by an animator state. Knife builds a parent with a blade child, and the clip's
 * curves reach the child by its name. The tests start a clip, step the world at 100 frames a
 * second and then read the local transform, since the pose is applied as the world steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;
using Interp = AnimationCurve::Interpolation;
using Property = AnimationClip::Property;

namespace {

// A knife stab: the blade child thrusts 0.3 m forward and back, with a little pitch.
AnimationClipPtr Stab() {
    // The latest key gives the clip its length: the position curve ends at 0.5 s and the pitch
    // curve at 0.2 s, so the clip lasts 0.5 s.
    auto clip = std::make_shared<AnimationClip>("stab");
    clip->Curve("Blade", Property::LocalPosition)
        .Key(0.0f, {0, 0, 0})
        .Key(0.2f, {0, 0, 0.3f})
        .Key(0.5f, {0, 0, 0});
    clip->Curve("Blade", Property::LocalEulerAngles).Key(0.0f, {0, 0, 0}).Key(0.2f, {20, 0, 0});
    return clip;
}

// Holds plain pointers to objects that belong to the test world, so a Knife must not be used after
// its world is gone.
struct Knife {
    explicit Knife(TestWorld& t) {
        t.Build([&](World& w) {
            SceneObject& knife = w.CreateObject("Knife");
            blade = &w.CreateObject("Blade", &knife);
            animation = &knife.AddComponent<Animation>();
            animation->AddClip(Stab());
        });
    }
    float Thrust() const { return blade->transform.LocalPosition().z; }

    SceneObject* blade = nullptr;
    Animation* animation = nullptr;
};

}  // namespace

TEST(AnimationCurve, InterpolatesEachSegmentByItsKind) {
    struct Case {
        Interp kind;
        float at, expected;
    };
    // The kind belongs to the key that opens a segment. A quarter of the way from 0 to 10, linear
    // gives 2.5 and smooth gives 10 * (3 * 0.0625 - 2 * 0.015625) = 1.5625, while step holds 0
    // until the next key. Times outside the keys take the nearest end's value.
    for (Case c : {Case{Interp::Linear, 0.25f, 2.5f}, Case{Interp::Smooth, 0.25f, 1.5625f},
                   Case{Interp::Step, 0.75f, 0.0f}, Case{Interp::Linear, -1.0f, 0.0f},
                   Case{Interp::Smooth, 5.0f, 10.0f}}) {
        AnimationCurve curve;
        curve.Key(1.0f, {10, 0, 0}).Key(0.0f, {0, 0, 0}, c.kind);  // added out of order
        EXPECT_FLOAT_EQ(curve.Evaluate(c.at).x, c.expected)
            << static_cast<int>(c.kind) << " at " << c.at;
    }
}

TEST(Animation, PlayingAClipMovesTheNamedChildAndEndsAfterItsLength) {
    TestWorld t(1.0f / 100.0f);
    Knife knife(t);
    EXPECT_FLOAT_EQ(knife.animation->Length("stab"), 0.5f);
    EXPECT_FALSE(knife.animation->IsPlaying());

    ASSERT_TRUE(knife.animation->Play("stab"));
    EXPECT_TRUE(knife.animation->IsPlaying("stab"));
    t.Step(10);  // 0.1 s
    // 0.1 s is half way to the key at 0.2 s, so the blade has half its thrust and half its 20
    // degrees of pitch.
    EXPECT_NEAR(knife.Thrust(), 0.15f, 0.002f);
    EXPECT_NEAR(knife.blade->transform.LocalEulerAngles().x, 10.0f, 0.2f);
    t.Step(10);
    EXPECT_NEAR(knife.Thrust(), 0.3f, 0.002f);
    // Once: it stops at its length (a 0.5 s stab can be struck again 0.5 s after the last).
    EXPECT_TRUE(t.StepUntil([&] { return !knife.animation->IsPlaying(); }, 1.0));
    // The clock has run since the world began, so the 20 steps already taken count. The tolerance
    // is one frame of 0.01 s.
    EXPECT_NEAR(t->clock.RealTime(), 0.5, 0.011);
    EXPECT_FLOAT_EQ(knife.Thrust(), 0.0f);
}

TEST(Animation, TimeScaleFreezesItUnlessUnscaled) {
    TestWorld t(1.0f / 100.0f);
    Knife knife(t);
    knife.animation->Play("stab");
    t.SetTimeScale(0.0f);
    t.Step(10);
    EXPECT_FLOAT_EQ(knife.Thrust(), 0.0f);
    knife.animation->unscaledTime = true;
    t.Step(10);
    // The frozen steps left the playhead at 0, so ten unscaled frames reach the same 0.15 as a
    // fresh play.
    EXPECT_NEAR(knife.Thrust(), 0.15f, 0.002f);
}

TEST(Animation, LoopingClipKeepsPlaying) {
    TestWorld t(1.0f / 100.0f);
    Knife knife(t);
    auto bob = std::make_shared<AnimationClip>("bob", AnimationClip::WrapMode::Loop);
    // An empty path means the object that carries the Animation, not a child.
    bob->Curve("", Property::LocalPosition).Key(0, {0, 0, 0}).Key(1, {0, 1, 0});
    knife.animation->clip = bob;  // the default clip, played by Play()
    knife.animation->Play();
    t.Advance(2.25);
    EXPECT_TRUE(knife.animation->IsPlaying("bob"));
    // 2.25 s is two whole passes and a quarter of the third. Keys are linear by default; a smooth
    // segment would give 0.156 here.
    EXPECT_NEAR(knife.animation->Object().transform.LocalPosition().y, 0.25f, 0.011f);
}

TEST(Animation, MissingClipsAndChildrenAreWarnedNotFatal) {
    TestWorld t(1.0f / 100.0f);
    Knife knife(t);
    EXPECT_FALSE(knife.animation->Play("throw"));
    EXPECT_FLOAT_EQ(knife.animation->Length("throw"), 0.0f);
    // Play and Length each report the missing clip.
    EXPECT_EQ(t.Captured().Count("no clip named 'throw'"), 2);

    auto lost = std::make_shared<AnimationClip>("lost");
    lost->Curve("Handle", Property::LocalPosition).Key(0, {0, 0, 0}).Key(1, {1, 0, 0});
    knife.animation->AddClip(lost);
    knife.animation->Play("lost");
    t.Step(10);
    // Ten frames were posed, but the missing child is reported once.
    EXPECT_EQ(t.Captured().Count("no child 'Handle'"), 1);
    EXPECT_TRUE(knife.animation->IsPlaying("lost"));
}

TEST(Animation, AnimatorStateWithAClipPosesTheObject) {
    TestWorld t(1.0f / 100.0f);
    auto controller = std::make_shared<AnimatorController>();
    // This state takes a clip in place of a length, and its length then comes from the clip's last
    // key, 0.3 s.
    controller->AddTrigger("Fire").AddState("Ready", 1.0f).AddState("Recoil", [] {
        auto kick = std::make_shared<AnimationClip>("recoil");
        kick->Curve("", Property::LocalPosition)
            .Key(0, {0, 0, 0})
            .Key(0.1f, {0, 0, -0.1f})
            .Key(0.3f, {0, 0, 0});
        return kick;
    }());
    controller->AddAnyStateTransition("Recoil").WhenTrigger("Fire");
    // Exit time is in passes of the state, so 1.0 means at the end of the recoil.
    controller->AddTransition("Recoil", "Ready").AtExitTime(1.0f);
    Animator* gun = nullptr;
    t.Build([&](World& w) {
        gun = &w.CreateObject("Rifle").AddComponent<Animator>();
        gun->controller = controller;
    });
    EXPECT_FLOAT_EQ(gun->StateLength("Recoil"), 0.3f);
    gun->SetTrigger("Fire");
    t.Step();
    t.Advance(0.1);  // the clip starts on the frame the trigger is taken
    EXPECT_NEAR(gun->Object().transform.LocalPosition().z, -0.1f, 0.002f);
    t.Advance(0.3);
    EXPECT_TRUE(gun->IsInState("Ready"));
}
