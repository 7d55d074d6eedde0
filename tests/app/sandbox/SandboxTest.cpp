/*
 * Plays the sandbox range in a test world, built with its flag argument true, until something
 * requests a quit. Only then are the components asked what happened, so the checks rest on the end
 * state and on running totals, not on the order of events.
 */
#include <gtest/gtest.h>

#include "app/Host.h"
#include "app/Sandbox.h"
#include "app/SandboxSparring.h"
#include "app/SandboxTarget.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"
#include "tests/support/TestWorld.h"

namespace {

// The autopilot plays the range through the real rig, template and all, and quits.
TEST(SandboxTest, TheAutopilotShootsADummyDownAndTakesHitsFromTheSparringPartner) {
    testing_support::TestWorld t;
    app::Host::AddSystems(t.GetWorld(), {});
    app::Sandbox::Build(t.GetWorld(), true);
    // Totals from a range that never finished would prove nothing, so a run without a quit request
    // within the limit ends the test here.
    ASSERT_TRUE(t.StepUntil([&] { return t->QuitRequested(); }, 30.0));

    int downs = 0;
    for (const auto* target : t->FindObjectsOfType<app::SandboxTarget>(true))
        downs += target->downs;
    EXPECT_GE(downs, 1);
    const auto* set = t->FindObjectOfType<framework::PlayerWeaponSet>();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->currentWeapon, 3);
    EXPECT_EQ(set->HandlerAt(framework::PlayerWeaponSet::kGrenade)->ammo, 4);
    const auto* vitals = t->FindObjectOfType<framework::PlayerVitals>();
    ASSERT_NE(vitals, nullptr);
    EXPECT_LT(vitals->hitPoints, vitals->maxHitPoints);
    EXPECT_GE(t->FindObjectOfType<app::SandboxSparring>()->hitsGiven, 3);
    t->Shutdown();
}

}  // namespace
