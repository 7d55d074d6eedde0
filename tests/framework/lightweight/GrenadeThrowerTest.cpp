/*
 * Checks a grenade throw stage by stage: the hand appears, its clip plays, one grenade leaves
 * partway through, and the hand goes away when the clip ends. The fixture nests the hand under a
 * camera under the player, with a listener below the hand, and a runner on the player awaits the
 * throw as a coroutine. The grenade count sits on the player's selector, so a throw spends from
 * there. Tests call the runner, advance game time around the release, clip and fuse times, and
 * look at the world after each wait.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "framework/lightweight/GrenadeThrower.h"
#include "framework/weapons/Grenade.h"
#include "tests/framework/DummyTarget.h"
#include "tests/framework/lightweight/LightRange.h"

using framework::GrenadeThrower;
using framework_test::DummyTarget;

namespace {

// Starts a throw as a weapon of the set does.
class Thrower : public engine::Component {
public:
    engine::Handle<engine::SceneObject> hand;
    bool done = false;
    // The first test looks at the hand straight after this call with no frame stepped, so the
    // routine has to run up to its first wait in here.
    void Throw() { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        co_await GrenadeThrower::Throw(hand);
        // Set after the awaited throw returns, so it tells a throw that ran to its end from one
        // cut short.
        done = true;
    }
};

// Counts "throwstuff" on a child of the thrower.
class Listener : public engine::Component {
public:
    int heard = 0;
    void OnCreate() override { On("throwstuff", &Listener::Heard); }
    void Heard() { ++heard; }
};

class GrenadeThrowerTest : public framework_test::LightRange {
protected:
    static constexpr float kClip = 0.8f;

    GrenadeThrowerTest() {
        t.Build([&](engine::World& w) {
            engine::SceneObject& player = Place(w, "Player", {0.0f, 0.0f, 0.0f}, nullptr, 11);
            set = &player.AddComponent<framework::GunSelector>();
            set->grenades = 2;
            engine::SceneObject& eye = Place(w, "Eye", {0.0f, 1.6f, 0.0f}, &player);
            eye.SetTag("MainCamera");
            eye.AddComponent<engine::Camera>();
            hand = &Place(w, "Grenade Thrower", {0.2f, -0.3f, 0.4f}, &eye);
            auto clip = std::make_shared<engine::AnimationClip>(GrenadeThrower::kThrowClip);
            clip->SetLength(kClip);
            auto& animation = hand->AddComponent<engine::Animation>();
            animation.playAutomatically = false;
            animation.AddClip(clip);
            throwing = &hand->AddComponent<GrenadeThrower>();
            listener = &Place(w, "Arm", {}, hand).AddComponent<Listener>();
            // Starts hidden, so the throw itself has to show it; the runner sits on the player and
            // stays active when the hand goes away again.
            hand->SetActive(false);
            runner = &player.AddComponent<Thrower>();
            runner->hand = hand;
        });
        t.Step(2);
    }
    int Grenades() { return static_cast<int>(t->FindObjectsOfType<framework::Grenade>().size()); }

    framework::GunSelector* set = nullptr;
    engine::SceneObject* hand = nullptr;
    GrenadeThrower* throwing = nullptr;
    Listener* listener = nullptr;
    Thrower* runner = nullptr;
};

TEST_F(GrenadeThrowerTest, AThrowShowsTheHandPlaysTheClipReleasesOneGrenadeAndPutsTheHandAway) {
    runner->Throw();
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(listener->heard, 1) << "the message reaches the thrower's children too";
    EXPECT_TRUE(hand->GetComponent<engine::Animation>()->IsPlaying(GrenadeThrower::kThrowClip));
    t.Advance(throwing->releaseTime - 0.05);
    EXPECT_EQ(Grenades(), 0);
    t.Advance(0.1);
    EXPECT_EQ(Grenades(), 1);
    EXPECT_EQ(set->grenades, 1);
    EXPECT_EQ(throwing->thrown, 1);
    // The waits up to here come to 0.75 s and the next ends at 0.85 s, whatever releaseTime is, so
    // the two checks fall either side of the 0.8 s clip.
    t.Advance(kClip - throwing->releaseTime - 0.1);
    EXPECT_TRUE(hand->ActiveSelf());
    t.Advance(0.1);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_TRUE(runner->done);
}

TEST_F(GrenadeThrowerTest, TheGrenadeFliesAlongTheViewOnAnArcAndBlastsAsThePlayers) {
    DummyTarget* target = nullptr;
    t.Build([&](engine::World& w) {
        target = &Block(w, "Barricade", {0.0f, 1.5f, 11.0f}, {6.0f, 3.0f, 0.5f})
                      .Object()
                      .AddComponent<DummyTarget>();
    });
    runner->Throw();
    t.Advance(throwing->releaseTime + 0.4);
    const auto grenades = t->FindObjectsOfType<framework::Grenade>();
    ASSERT_EQ(grenades.size(), 1u);
    const glm::vec3 in = grenades[0]->GetTransform().Position();
    EXPECT_GT(in.z, 2.0f);
    EXPECT_GT(in.y, 1.6f) << "thrown up and over, not along the floor";
    EXPECT_NEAR(in.x, 0.0f, 0.3f);
    // 0.4 s have passed since the release, so a full fuseTime more ends past the blast.
    t.Advance(throwing->fuseTime);
    EXPECT_EQ(Grenades(), 0);
    ASSERT_FALSE(target->hits.empty());
    EXPECT_TRUE(target->hits[0].explosion);
    EXPECT_TRUE(target->hits[0].byPlayer);
}

TEST_F(GrenadeThrowerTest, WithNoGrenadeLeftTheHandSwingsButThrowsNothing) {
    set->grenades = 0;
    runner->Throw();
    t.Advance(kClip + 0.1);
    EXPECT_EQ(Grenades(), 0);
    EXPECT_EQ(throwing->thrown, 0);
    EXPECT_FALSE(hand->ActiveSelf());
}

}  // namespace
