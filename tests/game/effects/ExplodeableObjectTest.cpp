// Mission targets: what hurts them, how they detonate, what their blast reaches, and how
// they count off the mission's target objective.
#include "game/effects/ExplodeableObject.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/effects/EffectTemplates.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/SettingsStore.h"
#include "framework/props/BreakableProp.h"
#include "framework/props/ExplosiveProp.h"
#include "framework/weapons/Grenade.h"
#include "game/effects/explosionForce.h"
#include "tests/game/effects/EffectsRange.h"
#include "tests/game/support/GameSession.h"

using game::Constants;
using game::ExplodeableObject;

namespace {

class ExplodeableObjectTest : public effects_test::EffectsRange {};

TEST_F(ExplodeableObjectTest, EachSourceOfDamageTakesItsShareOfTheHitPoints) {
    // Each row hits a fresh target of 1000 hit points in its own way and names the loss expected.
    // The blast rows fall off in a straight line, full damage * (1 - distance / radius).
    struct Source {
        const char* name;
        std::function<void(ExplodeableObject&)> hit;
        float damage;
    };
    const Source sources[] = {
        {"a round of the gun in hand",
         [this](ExplodeableObject&) {
             // One pellet makes the loss exactly one round's damage. A failed ASSERT in these
             // lambdas leaves only the lambda, so the loop below still goes on to check the
             // damage.
             set->CurrentWeaponHandler()->pellets = 1;
             set->CurrentWeaponHandler()->damage = 30.0f;
             ASSERT_TRUE(set->CurrentWeaponHandler()->Fire());
         },
         30.0f},
        {"a grenade 3 m from its side",
         [this](ExplodeableObject& target) {
             // The point is 4 m from the middle of a cube that reaches 1 m to each side, so 3 m
             // from its face: 200 * (1 - 3/7) is about 114.3.
             const glm::vec3 side = target.GetTransform().Position() + glm::vec3(-4.0f, 0, 0);
             framework::Grenade::Blast(t.GetWorld(), side, 7.0f, 200.0f, 10.0f,
                                       engine::Layers::kAll, player, true);
         },
         200.0f * (1.0f - 3.0f / 7.0f)},
        {"a barrel blowing up 2 m from its side",
         [this](ExplodeableObject& target) {
             // Placed 3 m to the side and 1 m down, which leaves 2 m to the face: 170 * (1 - 2/6)
             // is about 113.3. The step lets the new barrel enter the running world before it is
             // set off.
             engine::SceneObject* barrel =
                 t->Instantiate(content::EffectTemplates::kBarrel,
                                target.GetTransform().Position() + glm::vec3(3.0f, -1.0f, 0.0f),
                                glm::quat(1, 0, 0, 0));
             t.Step();
             barrel->GetComponent<framework::ExplosiveProp>()->Detonate();
         },
         // From its base, 2 m from the target's nearest face.
         170.0f * (1.0f - 2.0f / 6.0f)},
        {"another target blowing up 3 m away",
         [this](ExplodeableObject& target) {
             // With 1 hit point the other target detonates on a hit of 5, and 0.25 s outlasts its
             // 0.2 s delay. The distance here runs between the two middles, 3 m, although the
             // facing sides are only 1 m apart.
             ExplodeableObject& other =
                 Target("Other", target.GetTransform().Position() + glm::vec3(0, 0, -3.0f), 1);
             other.ApplyDamage(5.0f);
             t.Advance(0.25);
         },
         200.0f * (1.0f - 3.0f / 7.0f)},
        {"a blast object's Damage message",
         [this](ExplodeableObject& target) {
             auto* blast = t->Instantiate(content::EffectTemplates::kBlast,
                                          target.GetTransform().Position() + glm::vec3(2, 0, 0),
                                          glm::quat(1, 0, 0, 0));
             // The row expects no damage, so this makes sure the blast component is really there;
             // without it a zero would prove nothing.
             ASSERT_NE(blast->GetComponent<game::explosionForce>(), nullptr);
             t.Step(2);
         },
         0.0f},
    };
    Spawn({0.0f, 0.0f, 0.0f});
    t.Advance(0.6);  // the gun is ready
    float z = 10.0f;
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        ExplodeableObject& target = Target(source.name, {0.0f, 1.5f, z}, 1000.0f);
        source.hit(target);
        t.Step();
        const float taken = 1000.0f - target.hitPoints;
        EXPECT_NEAR(taken, source.damage, 1.0f);
        EXPECT_FALSE(target.detonated);
        t->Destroy(&target.Object());
        t.Step();
        // The next target stands 30 m on, well outside the 7 m blast radius, and the player is
        // moved to 10 m in front of it. The row that fires the gun relies on the same 10 m at the
        // start.
        z += 30.0f;
        player->GetComponent<framework::PlayerMotor>()->Teleport({0.0f, 0.0f, z - 10.0f}, 0.0f);
        t.Advance(0.6);
    }
}

TEST_F(ExplodeableObjectTest, ItsBarFollowsItsHitPointsAndItDetonatesOnceAfterTheDelay) {
    ExplodeableObject& target = Target("Target", {0.0f, 1.0f, 0.0f}, 100.0f);
    target.ApplyDamage(60.0f);
    EXPECT_NEAR(target.healthBar->FillAmount(), 0.4f, 1e-4f);
    EXPECT_FALSE(target.detonated);
    target.ApplyDamage(60.0f);
    // Hit points are not held at zero: 100 - 60 - 60 leaves -20, and only the bar's fill is
    // limited.
    EXPECT_NEAR(target.hitPoints, -20.0f, 1e-4f);
    EXPECT_EQ(target.healthBar->FillAmount(), 0.0f);  // -0.2 shows as empty
    EXPECT_TRUE(target.detonated);
    EXPECT_TRUE(Shown(target));
    // The two waits stand on either side of the 0.2 s delay: still shown at 0.15 s, hidden by 0.25
    // s.
    t.Advance(0.15);
    EXPECT_TRUE(Shown(target));
    t.Advance(0.1);
    EXPECT_FALSE(Shown(target));  // 0.2 s after the last hit point
    target.ApplyDamage(30.0f);    // a hit after it blew up only lowers its hit points
    EXPECT_NEAR(target.hitPoints, -50.0f, 1e-4f);
    // The line is logged once for each call on this target, the one after it blew up included. The
    // count comes before the second target is hit, which would add to it.
    EXPECT_EQ(t.Captured().Count("explodable object apply damage function"), 3);

    ExplodeableObject& exact = Target("Exact", {20.0f, 1.0f, 0.0f}, 100.0f);
    exact.ApplyDamage(100.0f);  // exactly zero detonates
    EXPECT_TRUE(exact.detonated);
}

TEST_F(ExplodeableObjectTest, ABlastReachesWhatStandsInTheOpenByItsLayerAndPushesBodiesOnAnyLayer) {
    ExplodeableObject& target = Target("Target", {0.0f, 1.0f, 0.0f});
    // An NPC in the open 5 m away; the same behind a wall on the other side.
    framework::NpcVitals& open = Npc({5.0f, 0.0f, 0.0f});
    // The wall at x = -3 stands between this NPC and the target. Both NPCs are 5 m off, so only
    // the cover can account for a difference.
    framework::NpcVitals& hidden = Npc({-5.0f, 0.0f, 0.0f});
    Box("Wall", {-3.0f, 1.5f, 0.0f}, {0.4f, 3.0f, 4.0f});
    // A crate on layer 9, 2 m away: pushed, not damaged.
    engine::SceneObject& crate = Box("Crate", {0.0f, 1.0f, 2.0f}, glm::vec3(0.6f), 9, 10.0f);
    t.Build([&](engine::World&) { crate.AddComponent<framework::BreakableProp>(); });
    // Beyond the radius: nothing.
    framework::NpcVitals& far = Npc({0.0f, 0.0f, -6.99f});
    // The bodies settle first, so that the hidden NPC's position is compared from rest and not
    // while it is still finding the floor.
    t.Step(5);
    const glm::vec3 hiddenAt = hidden.GetTransform().Position();

    target.ApplyDamage(100.0f);
    t.Advance(0.25);
    // The share is 200 * 2/7, about 57.1. The NPC loses it twice, once through its vitals and once
    // through its body part, and ends near 885.7.
    const float share = 200.0f * (1.0f - 5.0f / 7.0f);
    EXPECT_NEAR(open.hitPoints, 1000.0f - 2.0f * share, 1.0f) << "the vitals and the body part";
    EXPECT_EQ(hidden.hitPoints, 1000.0f);
    EXPECT_EQ(far.hitPoints, 1000.0f);  // 6.99 m: below 1 hit point, skipped
    EXPECT_GT(open.Object().GetComponent<engine::RigidBody>()->Velocity().x, 1.0f);
    t.Step();
    EXPECT_NEAR(glm::distance(hidden.GetTransform().Position(), hiddenAt), 0.0f, 0.05f);
    EXPECT_GT(glm::length(crate.GetComponent<engine::RigidBody>()->Velocity()), 1.0f);
    // The crate carries a receiver for damage yet keeps its 40 hit points: layer 9 gets the push
    // only.
    EXPECT_EQ(crate.GetComponent<framework::BreakableProp>()->hitPoints, 40.0f);
}

TEST_F(ExplodeableObjectTest, OnTheDefaultLayerOnlyTheFirstReceiverInTheListTakesTheBlast) {
    ExplodeableObject& target = Target("Target", {0.0f, 1.0f, 0.0f});
    engine::SceneObject& both = Box("Both", {3.0f, 1.0f, 0.0f}, glm::vec3(0.5f));
    framework::BreakableProp* breakable = nullptr;
    framework::ExplosiveProp* explosive = nullptr;
    // Both receivers start at 1000 hit points, far above the 114.3 that a blast 3 m away deals, so
    // neither gives out and the loss shows which one was reached.
    t.Build([&](engine::World&) {
        breakable = &both.AddComponent<framework::BreakableProp>();
        breakable->hitPoints = 1000.0f;
        explosive = &both.AddComponent<framework::ExplosiveProp>();
        explosive->hitPoints = 1000.0f;
    });
    // The feet are 4 m away and 1 m below the target's middle, and the square root of 17 is about
    // 4.1.
    Spawn({0.0f, 0.0f, -4.0f});
    target.ApplyDamage(100.0f);
    t.Advance(0.25);
    EXPECT_NEAR(breakable->hitPoints, 1000.0f - 200.0f * (1.0f - 3.0f / 7.0f), 1.0f);
    EXPECT_EQ(explosive->hitPoints, 1000.0f);
    // The player, on its own layer, takes the blast at its feet 4.1 m away.
    EXPECT_LT(vitals->hitPoints, 100.0f);
}

TEST_F(ExplodeableObjectTest, TargetsSetEachOtherOffOneDelayApart) {
    ExplodeableObject& first = Target("First", {0.0f, 1.0f, 0.0f});
    ExplodeableObject& second = Target("Second", {3.0f, 1.0f, 0.0f});
    // Set by hand because these targets are built by the test; the count has to match them for the
    // last one to complete the objective.
    Constants::targetsToDestroy = 2;
    first.ApplyDamage(100.0f);
    t.Advance(0.25);
    // The second target falls to about -14.3 and is marked as detonated, but its own 0.2 s delay
    // only starts now. It goes at about 0.4 s, between the checks at 0.25 s and 0.45 s.
    EXPECT_NEAR(second.hitPoints, 100.0f - 200.0f * (1.0f - 3.0f / 7.0f), 0.5f);
    EXPECT_TRUE(second.detonated);
    EXPECT_TRUE(Shown(second));
    t.Advance(0.2);
    EXPECT_FALSE(Shown(second));
    EXPECT_EQ(Constants::targetsToDestroy, 0);
    EXPECT_TRUE(Constants::allTargetsDestroyed);
}

TEST_F(ExplodeableObjectTest, TwoGrenadesInOneFrameCountATargetOnce) {
    ExplodeableObject& target = Target("Target", {0.0f, 1.0f, 0.0f}, 150.0f);
    Constants::targetsToDestroy = 2;
    // Each grenade lies 0.5 m from a face and deals 200 * (1 - 0.5/7), about 185.7.
    for (float x : {-1.5f, 1.5f}) {
        framework::Grenade::Blast(t.GetWorld(), {x, 0.2f, 0.0f}, 7.0f, 200.0f, 10.0f,
                                  engine::Layers::kAll, nullptr, true);
    }
    // One blast alone would leave about -35.7 of the 150, so a value below -100 proves that both
    // landed before the target is checked for counting once.
    EXPECT_LT(target.hitPoints, -100.0f);
    t.Advance(0.5);
    EXPECT_EQ(Constants::targetsToDestroy, 1);
    EXPECT_EQ(t.Captured().Count("Targets  1", spdlog::level::err), 1);
    EXPECT_FALSE(Constants::allTargetsDestroyed);
}

TEST_F(ExplodeableObjectTest, ATargetBeyondTheCountChangesNothing) {
    ExplodeableObject& extra = Target("Extra", {0.0f, 1.0f, 0.0f});
    // With the count already at zero the target still blows up, but the count must not go below
    // zero, nor may the objective be completed or logged.
    Constants::targetsToDestroy = 0;
    extra.ApplyDamage(500.0f);
    t.Advance(0.5);
    EXPECT_FALSE(Shown(extra));
    EXPECT_EQ(Constants::targetsToDestroy, 0);
    EXPECT_FALSE(Constants::allTargetsDestroyed);
    EXPECT_FALSE(t.Captured().Contains("Targets  "));
}

TEST_F(ExplodeableObjectTest, ASecondInItFindsThePlayersExplosionEffects) {
    Spawn();
    ExplodeableObject& target = Target("Target", {0.0f, 1.0f, 5.0f});
    EXPECT_FALSE(target.ExplosionEffectsComponent);
    // The reference is empty when the target is made and filled by the time a second has passed,
    // so the wait runs slightly over it.
    t.Advance(1.1);
    EXPECT_EQ(target.ExplosionEffectsComponent.Get(), vitals->explosionEffects.Get());
    // The comparison above would also hold if both were empty; this rules that out.
    EXPECT_TRUE(target.ExplosionEffectsComponent);
}

// The mission's own targets, counted by the manager, blown up one by one.
TEST(TargetObjective, EachTargetCountsOffAndTheLastOneClearsAMissionWhoseEnemiesAreDead) {
    game_test::GameSession game;
    // Stored before the mission starts, so that mission 14 counts as unlocked when it is played.
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(14);
    ASSERT_EQ(Constants::targetsToDestroy, 3);
    // With the enemies taken as dead, the targets are the one condition left, so the clear menu
    // can be put down to the last of them.
    Constants::allEnemiesDead = true;  // the fight is not what this is about
    std::vector<engine::SceneObject*> targets = game.World().FindAllWithTag("Explodeable");
    ASSERT_EQ(targets.size(), 3u);
    for (engine::SceneObject* target : targets) {
        target->GetComponent<ExplodeableObject>()->ApplyDamage(10000.0f);
        // Long enough for the 0.2 s delay, so the targets go off one after another. Even after the
        // last one the menu must not be there yet; it may appear only during the 4 s wait further
        // down.
        game.Seconds(0.3);
        EXPECT_EQ(game.World().FindWithTag("ClearMenu"), nullptr);
    }
    // Keeps only error lines with these exact texts, two spaces after "Targets" included. Three
    // targets must log 2, 1 and 0 in that order, and then the completion line once.
    std::vector<std::string> counted;
    for (const auto& line : game.T().Captured().Lines()) {
        if (line.level == spdlog::level::err &&
            (line.text.starts_with("Targets  ") || line.text == "OBjective Targets Complete"))
            counted.push_back(line.text);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"Targets  2", "Targets  1", "Targets  0",
                                                 "OBjective Targets Complete"}));
    EXPECT_TRUE(Constants::allTargetsDestroyed);
    game.Seconds(4.0);
    EXPECT_EQ(game.CountTagged("ClearMenu"), 1);
    EXPECT_EQ(game.CountTagged("Explodeable"), 0) << "each box explosion took its target";
}

}  // namespace
