/*
 * Spawns a hostage from its template and checks both what it is made of and how its pose follows
 * its state. Each test sets up the level and the player first, then spawns the hostage, drives it
 * through its AI and lets time pass. Poses are judged by the animator's state together with the
 * positions and angles of the limbs, so a state that is entered but moves nothing still fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/npc/HostageTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/NpcVitals.h"
#include "framework/services/MinimapMarker.h"
#include "game/npc/AI.h"
#include "tests/framework/npc/NpcFixture.h"

namespace {

class HostageTemplateTest : public npc_test::NpcFixture {
protected:
    // The template is registered in the world before its path is instantiated. The quaternion is
    // the identity, w first, so the hostage spawns unturned.
    game::AI& Hostage(glm::vec3 feet) {
        content::HostageTemplate::Register(t.GetWorld());
        engine::SceneObject* o = t->Instantiate(content::HostageTemplate::kPath, feet,
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<game::AI>();
    }
};

}  // namespace

TEST_F(HostageTemplateTest, AHostageIsAnUnarmedCivilianTheMissionCountsAndTheMinimapShows) {
    Level();
    Player({0.0f, 0.0f, -10.0f});
    game::AI& ai = Hostage({0.0f, 0.0f, 0.0f});
    engine::SceneObject& root = ai.Object();
    EXPECT_TRUE(root.CompareTag("npcMove"));
    EXPECT_EQ(ai.factionNum, 1);
    EXPECT_TRUE(ai.captive);
    EXPECT_TRUE(ai.followOnUse);
    EXPECT_FLOAT_EQ(ai.attackRange, 0.0f) << "a civilian starts no fight";
    EXPECT_EQ(root.GetComponent<framework::NpcGun>(), nullptr);
    ASSERT_NE(root.GetComponent<framework::NpcVitals>(), nullptr);
    ASSERT_NE(root.GetComponent<engine::NavAgent>(), nullptr);
    EXPECT_TRUE(ai.agent->IsOnNavMesh());
    auto* marker = root.GetComponent<framework::MinimapMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->kind, framework::MinimapMarker::Kind::Hostage);
    // Clothes and hair, none of a soldier's kit.
    engine::SceneObject* model = root.FindChild("Model");
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->FindChild("Hair"), nullptr);
    for (const char* soldierly : {"Helmet", "Gun", "Visor"})
        EXPECT_EQ(model->FindChild(soldierly), nullptr) << soldierly;
    // Its voice and steps are the synthesised civilian's.
    for (const auto& clip : {ai.followFx1, ai.followFx2, ai.stayFx1, ai.stayFx2, ai.jokeFx}) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->Length(), 0.2f);
    }
    EXPECT_EQ(ai.footSteps.size(), 3u);
    // Compares the clip pointers: following and staying must not share one recording.
    EXPECT_NE(ai.followFx1, ai.stayFx1);
}

TEST_F(HostageTemplateTest, ItsAnimatorFollowsTheAgentFromHandsUpToARunAndBack) {
    Level();
    Player({0.0f, 0.0f, -20.0f});
    game::AI& ai = Hostage({0.0f, 0.0f, 0.0f});
    // Cleared before any time has passed, so the animator settles in Idle instead of the Bound
    // state that a captive shows.
    ai.captive = false;  // out of its bonds from the start
    engine::Animator& animator = *ai.AnimatorComponent;
    engine::SceneObject& shoulder = *ai.objectWithAnims->FindChild("ShoulderL");
    t.Advance(0.5);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_GT(shoulder.FindChild("Hand")->transform.Position().y, shoulder.transform.Position().y)
        << "hands up";

    ai.GoToPosition({12.0f, 0.0f, 12.0f}, true);
    t.Advance(1.0);
    EXPECT_TRUE(animator.IsInState("Run"));
    engine::SceneObject& hip = *ai.objectWithAnims->FindChild("HipL");
    // The angles are taken in mid-run and again 0.15 s later. A Run state that left the legs still
    // would give equal values.
    const glm::vec3 before = hip.transform.LocalEulerAngles();
    t.Advance(0.15);
    EXPECT_NE(hip.transform.LocalEulerAngles(), before) << "the legs swing";
    EXPECT_TRUE(ai.footstepsFx->IsPlaying() || ai.stepInterval > 0.0f);
    // The goal is about 17 m from the start (12 times the square root of 2). Coming within 2.5 m
    // counts as arriving, since the agent need not stop on the exact point.
    ASSERT_TRUE(t.StepUntil(
        [&] { return glm::distance(ai.Position(), glm::vec3(12.0f, 0.0f, 12.0f)) < 2.5f; }, 10.0));
    t.Advance(1.0);
    EXPECT_TRUE(animator.IsInState("Idle"));

    // The attack is asked for through the animator's own parameters, not through the AI, to show
    // that the controller has the state and a way into it.
    animator.SetInteger("AnimState", 3);
    animator.SetTrigger("Attack");
    t.Step(2);
    EXPECT_TRUE(animator.IsInState("Attack"));
}

TEST_F(HostageTemplateTest, ABoundHostageKneelsWithHandsBehindItAndStandsWhenToldToFollow) {
    Level();
    Player({0.0f, 0.0f, -6.0f});
    game::AI& ai = Hostage({0.0f, 0.0f, 0.0f});
    engine::Animator& animator = *ai.AnimatorComponent;
    engine::SceneObject& model = *ai.objectWithAnims;
    engine::SceneObject& pelvis = *model.FindChild("Pelvis");
    engine::SceneObject& hand = *model.FindChild("ShoulderR")->FindChild("Hand");
    // Looks the shoe up and reads its world height at each call, because the pose changes as time
    // passes.
    auto shoeHeight = [&] {
        return model.FindChild("HipL")->FindChild("Shoe")->transform.Position().y;
    };
    t.Advance(1.0);
    EXPECT_TRUE(animator.IsInState("Bound"));
    EXPECT_LT(pelvis.transform.Position().y, 0.55f) << "on its knees";
    EXPECT_LT(shoeHeight(), 0.2f) << "its legs on the ground, not in it";
    EXPECT_GT(shoeHeight(), -0.05f);
    // Hands behind the back, low.
    EXPECT_LT(ai.Object().transform.InverseTransformPoint(hand.transform.Position()).z, -0.1f);
    // Measured from the pelvis, so the limit moves with the kneeling body.
    EXPECT_LT(hand.transform.Position().y, pelvis.transform.Position().y + 0.4f);
    // Still bound a while later, whatever the agent does.
    t.Advance(3.0);
    EXPECT_TRUE(animator.IsInState("Bound"));

    // The same call serves both orders: the first one frees the hostage and makes it follow, the
    // next one tells it to stay.
    ai.CommandNPC();  // the player's "follow me"
    t.Advance(0.5);
    EXPECT_FALSE(animator.IsInState("Bound"));
    // Kneeling is below 0.55 and standing above 0.8. The gap between the two limits keeps a
    // half-risen pose from passing as either.
    EXPECT_GT(pelvis.transform.Position().y, 0.8f) << "standing";
    ASSERT_TRUE(t.StepUntil(
        [&] { return glm::distance(ai.Position(), player->transform.Position()) < 3.0f; }, 10.0));
    // Told to stay, it waits on its feet: the bonds are off for good.
    ai.CommandNPC();
    // Long enough for a return to the bound pose to show, if staying brought it back.
    t.Advance(1.5);
    EXPECT_FALSE(animator.IsInState("Bound"));
    EXPECT_GT(pelvis.transform.Position().y, 0.8f);
}
