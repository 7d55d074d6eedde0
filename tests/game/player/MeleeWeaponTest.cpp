// The carbine's strike: the gun's melee action sends "melee" to its meleeWeapon.
#include <gtest/gtest.h>

#include "framework/lightweight/HitscanGun.h"
#include "game/player/meleeWeapon.h"
#include "tests/game/player/KnifeFixture.h"

namespace {

// Borrows the knife's fixture for its player, camera and target, and hangs a carbine with its own
// strike and ray under the same camera.
class MeleeWeaponTest : public game_test::KnifeFixture {
protected:
    // Length of both strike clips in seconds, so the tests can wait a strike out whichever clip
    // was picked.
    static constexpr float kStrike = 0.45f;

    // A carbine beside the knife, its strike on a pivot with two strike clips, firing its
    // own melee ray.
    MeleeWeaponTest() {
        t.Build([&](engine::World& w) {
            engine::SceneObject& eye = *t->FindWithTag("MainCamera");
            engine::SceneObject& o = Place(w, "Carbine", {}, &eye);
            gun = &o.AddComponent<framework::HitscanGun>();
            pivot = &Place(w, "Pivot", {}, &o);
            Place(w, "Blade", {}, pivot);
            auto& animation = pivot->AddComponent<engine::Animation>();
            // With automatic play off, a clip seen playing was started by the strike.
            animation.playAutomatically = false;
            strike = &pivot->AddComponent<game::meleeWeapon>();
            strike->attackSound = Sound("swing");
            strike->myAudioSource = &pivot->AddComponent<engine::AudioSource>();
            strike->myAudioSource->playOnAwake = false;
            strike->attackAnims = {Clip("StrikeJab", kStrike), Clip("StrikeSwing", kStrike)};
            // Each clip goes both in the strike's list to choose from and on the Animation that
            // has to play it.
            for (const auto& c : strike->attackAnims) animation.AddClip(c);
            blow = &Place(w, "Strike Ray", {}, &eye).AddComponent<framework::MeleeRay>();
            blow->damage = 60.0f;
            // The strike is given the object that carries the ray, not the MeleeRay component.
            strike->rayfirer = &blow->Object();
            // The gun gets the pivot, the object the meleeWeapon sits on, as the one to send
            // "melee" to.
            gun->meleeObject = pivot;
        });
        t.Step(2);
    }

    framework::HitscanGun* gun = nullptr;
    engine::SceneObject* pivot = nullptr;
    game::meleeWeapon* strike = nullptr;
    // The strike's own ray, apart from the fixture's ray, which takes its damage from the knife.
    framework::MeleeRay* blow = nullptr;
};

TEST_F(MeleeWeaponTest, MeleeStrikesWithARandomClipAndSoundAndTheRayFollowsAfterTheDelay) {
    const double start = t->clock.GameTime();
    gun->Melee();
    engine::Animation* animation = pivot->GetComponent<engine::Animation>();
    EXPECT_TRUE(animation->IsPlaying("StrikeJab") || animation->IsPlaying("StrikeSwing"));
    EXPECT_EQ(strike->myAudioSource->clip, strike->attackSound);
    EXPECT_TRUE(strike->myAudioSource->IsPlaying());
    EXPECT_GE(strike->myAudioSource->pitch, 0.9f);
    EXPECT_LE(strike->myAudioSource->pitch, 1.0f);
    // Checks from both sides: nothing 0.03 s before the delay is up, exactly one hit by 0.03 s
    // after it.
    t.Advance(strike->firedelay - 0.03);
    EXPECT_TRUE(target->times.empty());
    t.Advance(0.06);
    ASSERT_EQ(target->times.size(), 1u);
    EXPECT_NEAR(target->times[0] - start, strike->firedelay, 0.02);
    EXPECT_FLOAT_EQ(target->hits[0].amount, 60.0f) << "the ray keeps its own damage";
}

TEST_F(MeleeWeaponTest, ASecondMeleeWhileTheStrikePlaysIsIgnored) {
    gun->Melee();
    t.Advance(0.1);
    // Comes 0.1 s into a 0.45 s strike. The wait after it runs to 0.55 s, by which time the first
    // strike is over and a second blow would have shown in the count.
    gun->Melee();
    t.Advance(kStrike);
    EXPECT_EQ(target->times.size(), 1u);
    gun->Melee();  // the strike is over: this one lands
    t.Advance(kStrike);
    EXPECT_EQ(target->times.size(), 2u);
}

TEST_F(MeleeWeaponTest, WithNoStrikeToAnswerMeleeChangesNothing) {
    t->Destroy(strike);
    // Lets the destruction take effect before the gun sends its message.
    t.Step();
    gun->Melee();
    t.Advance(0.5);
    EXPECT_TRUE(target->times.empty());
    // The gun still counts the action although nothing answered it, and the missing receiver must
    // not be logged as an error.
    EXPECT_EQ(gun->meleeCount, 1);
    EXPECT_EQ(t.Captured().Count("melee", spdlog::level::err), 0);
}

}  // namespace
