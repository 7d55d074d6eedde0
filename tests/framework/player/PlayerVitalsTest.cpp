/*
 * Checks the player's health and what the game is told about it through replaceable hooks for
 * damage, healing, death, hit sides and the use command. The fixture's hooks count calls and
 * record values, which the tests compare with the fields of the vitals after hurting or healing
 * the player. Whether the hooks are set before or after the spawn matters, since the spawn itself
 * reports health. Results that take time, such as removal after death or an edge fade, are checked
 * at moments on both sides of the expected one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/services/PainOverlay.h"
#include "tests/framework/PlayerRange.h"

using framework::HitSide;

namespace {

// GoogleTest builds a new fixture for each test, so the counters start from the values below every
// time.
class PlayerVitalsTest : public framework_test::PlayerRange {
protected:
    // Counts every hook call.
    void Watch() {
        hooks->onDamaged = [this](framework::PlayerVitals&, float amount) {
            ++damaged;
            lastAmount = amount;
        };
        hooks->onHealed = [this](framework::PlayerVitals&, float, bool fromFood) {
            ++healed;
            lastFromFood = fromFood;
        };
        hooks->onHealthChanged = [this](framework::PlayerVitals&, float hp) {
            health.push_back(hp);
        };
        hooks->onDeath = [this](framework::PlayerVitals&) { ++deaths; };
    }

    int damaged = 0, healed = 0, deaths = 0;
    float lastAmount = 0.0f;
    // Starts as true so that finding it false after a plain heal proves the hook wrote it.
    bool lastFromFood = true;
    std::vector<float> health;
};

TEST_F(PlayerVitalsTest, ReportsFullHealthBeforeTheFirstFrameAndStartsTheClock) {
    // Watching begins before the spawn here, because the report of full health comes during it.
    // Tests that compare the exact history watch afterwards and so miss that first 100.
    Watch();
    t.SetTimeScale(0.0f);  // as a paused scene left it
    Spawn();
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // reported.
    ASSERT_FALSE(health.empty());
    EXPECT_FLOAT_EQ(health.front(), 100.0f);
    EXPECT_FLOAT_EQ(t->clock.TimeScale(), 1.0f);
}

TEST_F(PlayerVitalsTest, DamageHealAndDeathCallTheirHooksOnce) {
    Spawn();
    Watch();
    vitals->ApplyDamage(30.0f);
    EXPECT_EQ(damaged, 1);
    EXPECT_FLOAT_EQ(lastAmount, 30.0f);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 70.0f);
    // 70 + 20 gives 90; the next heal of 50 would give 140 and is cut to 100, yet still counts as
    // a heal.
    vitals->Heal(20.0f);
    EXPECT_EQ(healed, 1);
    EXPECT_FALSE(lastFromFood);
    vitals->Heal(50.0f, true);  // capped at the maximum
    EXPECT_TRUE(lastFromFood);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100.0f);
    EXPECT_EQ(health, (std::vector<float>{70.0f, 90.0f, 100.0f}));

    // Far more than the 100 points left: health stops at 0 instead of going negative, and the hit
    // counts once as damage and once as death.
    vitals->ApplyDamage(250.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(vitals->dead);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 0.0f);
    // The dead take no more damage and no heals.
    vitals->ApplyDamage(10.0f);
    vitals->Heal(10.0f);
    EXPECT_EQ(deaths, 1);
    // The hits of 30 and 250 are the two counted; the 10 after death adds nothing.
    EXPECT_EQ(damaged, 2);
    EXPECT_EQ(healed, 2);
    EXPECT_FLOAT_EQ(health.back(), 0.0f);
}

TEST_F(PlayerVitalsTest, TheDeadPlayerIsRemovedOneAndAHalfSecondsLater) {
    Spawn();
    // The handle turns false once the object is freed, which the raw player pointer cannot show.
    engine::Handle<engine::SceneObject> handle(player);
    // The game's fail step deactivates the player at once; the removal still follows.
    hooks->onDeath = [](framework::PlayerVitals& v) { v.Object().SetActive(false); };
    vitals->ApplyDamage(100.0f);
    // 1.4 s falls just short of the delay of 1.5 s, and the further 0.2 s below carries the clock
    // past it.
    t.Advance(1.4);
    EXPECT_TRUE(handle);
    t.Advance(0.2);
    EXPECT_FALSE(handle);
    EXPECT_NE(t->FindWithTag("MainCamera"), nullptr);  // the camera rig stays for the game
}

TEST_F(PlayerVitalsTest, WeaponHitsAndBlastsReachItAsADamageReceiver) {
    Spawn();
    Watch();
    framework::DamageInfo hit;
    hit.amount = 12.0f;
    // The hit lands on a child object, so delivery has to find the receiver on the player above
    // it. The return value tells that one took the hit.
    EXPECT_TRUE(framework::DamageReceiver::Deliver(*player->FindChild("Lean Point"), hit));
    EXPECT_FLOAT_EQ(vitals->hitPoints, 88.0f);
    EXPECT_EQ(damaged, 1);
}

TEST_F(PlayerVitalsTest, BlockingIgnoresDamageAndLeavesTheHitFlags) {
    Spawn();
    Watch();
    int asked = 0;
    // Would answer yes if asked, so a count of zero shows that blocked damage returns before the
    // flags are consumed and leaves them for a later hit.
    hooks->consumeHitSide = [&](HitSide) { return ++asked, true; };
    vitals->blocking = true;
    vitals->ApplyDamage(40.0f);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(damaged, 0);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100.0f);
}

// The game keeps the four flags; a damage step asks for them in the order front, back,
// left, right, and each one that was set fades in its own screen edge.
TEST_F(PlayerVitalsTest, ConsumesTheHitFlagsFrontBackLeftRightAndShowsTheirEdges) {
    Spawn();
    struct Case {
        const char* name;
        bool front, back, left, right;
    };
    const Case cases[] = {
        {"none (a gap bearing)", false, false, false, false},
        {"front", true, false, false, false},
        {"back", false, true, false, false},
        {"left", false, false, true, false},
        {"right", false, false, false, true},
        {"front and right", true, false, false, true},
        {"all four", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Indexed by HitSide, like the overlays, so the enum's values must stay 0 to 3 in the
        // order front, back, left, right.
        bool flags[4] = {c.front, c.back, c.left, c.right};
        std::vector<HitSide> order;
        // Installed anew on each pass because it refers to that pass's own flags and order. It
        // clears a flag as it reads it, which is what consuming means here.
        hooks->consumeHitSide = [&](HitSide side) {
            order.push_back(side);
            const bool set = flags[static_cast<int>(side)];
            flags[static_cast<int>(side)] = false;
            return set;
        };
        // The overlays live through all the cases and their fade counts add up, so only the
        // difference over one hit can be compared.
        int before[4];
        for (int i = 0; i < 4; ++i) before[i] = vitals->edgeOverlays[i]->FadeCount();
        // One point per case keeps the player alive through all seven; the dead take no damage and
        // would never ask for the flags.
        vitals->ApplyDamage(1.0f);
        EXPECT_EQ(order, (std::vector<HitSide>{HitSide::Front, HitSide::Back, HitSide::Left,
                                               HitSide::Right}));
        const bool wanted[4] = {c.front, c.back, c.left, c.right};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(vitals->edgeOverlays[i]->FadeCount() - before[i], wanted[i] ? 1 : 0)
                << "edge " << i;
            EXPECT_FALSE(flags[i]) << "flag " << i << " left set";
        }
    }
}

TEST_F(PlayerVitalsTest, AnEdgeFadesInOverASecondInThePainColourWithALittleExtraOpacity) {
    Spawn();
    hooks->consumeHitSide = [](HitSide side) { return side == HitSide::Left; };
    vitals->ApplyDamage(5.0f);
    framework::PainOverlay& left = *vitals->edgeOverlays[static_cast<int>(HitSide::Left)];
    t.Advance(0.5);
    EXPECT_GT(left.Opacity(), 0.0f);
    EXPECT_LT(left.Opacity(), vitals->painColor.a) << "half way through its second";
    t.Advance(0.5);
    const float peak = left.Opacity();
    EXPECT_GE(peak, vitals->painColor.a - 0.02f);
    // The peak may exceed the pain colour's alpha by up to 0.1, and the 1e-4 covers float
    // rounding.
    EXPECT_LE(peak, vitals->painColor.a + 0.1f + 1e-4f);
    // The extra 0.05 s carries the clock beyond the end of the fade-out, where the opacity must be
    // exactly 0.
    t.Advance(left.fadeOutLength + 0.05);
    EXPECT_FLOAT_EQ(left.Opacity(), 0.0f);
    // Index 0 is the front edge, whose flag the hook denied, so it stays invisible.
    EXPECT_FLOAT_EQ(vitals->edgeOverlays[0]->Opacity(), 0.0f);
}

TEST_F(PlayerVitalsTest, UseCommandsWhatTheViewRestsOnWithinReach) {
    engine::SceneObject& near = Box("Hostage", {0.0f, 1.6f, 2.0f}, {0.6f, 0.6f, 0.6f}, 13);
    Spawn();
    std::vector<engine::SceneObject*> used;
    hooks->onUse = [&](engine::SceneObject& target) {
        used.push_back(&target);
        return true;
    };
    Hold("Use");
    // Guards the element access on the next line, and also shows that one press gives one command.
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0], &near);

    near.transform.SetPosition({0.0f, 1.6f, 4.0f});  // out of reach
    // Lets the world run with the box at its new place before the button is pressed again.
    t.Step(2);
    Hold("Use");
    EXPECT_EQ(used.size(), 1u);
}

}  // namespace
