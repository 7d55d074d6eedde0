#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "framework/weapons/Grenade.h"
#include "tests/framework/DummyTarget.h"
#include "tests/framework/PlayerRange.h"

using framework::Grenade;
using framework_test::DummyTarget;

namespace {

class GrenadeTest : public framework_test::PlayerRange {
protected:
    // A 0.5 m cube standing on the floor at (x, 0.25, z).
    DummyTarget& Target(const char* name, glm::vec3 at) {
        engine::SceneObject& o = Box(name, at, glm::vec3(0.5f));
        DummyTarget* target = nullptr;
        t.Build([&](engine::World&) { target = &o.AddComponent<DummyTarget>(); });
        return *target;
    }
};

// Damage falls off from full at the centre to none at the radius, measured to the
// nearest point of what was hit; cover stops it.
TEST_F(GrenadeTest, TheBlastDamagesWhatIsInItsRadiusAndInTheOpen) {
    const glm::vec3 centre(0.0f, 0.25f, 0.0f);
    DummyTarget& close = Target("Close", {2.25f, 0.25f, 0.0f});       // 2 m to its face
    DummyTarget& middle = Target("Middle", {0.0f, 0.25f, 5.25f});     // 5 m
    DummyTarget& outside = Target("Outside", {-9.25f, 0.25f, 0.0f});  // 9 m
    DummyTarget& covered = Target("Covered", {0.0f, 0.25f, -4.25f});  // 4 m, behind a wall
    Box("Wall", {0.0f, 1.0f, -2.5f}, {3.0f, 2.0f, 0.3f});
    t.Step(2);
    const int damaged = Grenade::Blast(t.GetWorld(), centre, 7.0f, 200.0f, 10.0f,
                                       engine::Layers::kAll, nullptr, true);
    EXPECT_EQ(damaged, 2);
    ASSERT_EQ(close.hits.size(), 1u);
    EXPECT_NEAR(close.hits[0].amount, 200.0f * (1.0f - 2.0f / 7.0f), 0.5f);
    EXPECT_TRUE(close.hits[0].explosion);
    ASSERT_EQ(middle.hits.size(), 1u);
    EXPECT_NEAR(middle.hits[0].amount, 200.0f * (1.0f - 5.0f / 7.0f), 0.5f);
    EXPECT_TRUE(outside.hits.empty());
    EXPECT_TRUE(covered.hits.empty());
}

TEST_F(GrenadeTest, TheBlastPushesBodiesAwayAndHurtsThePlayer) {
    engine::SceneObject& crate = Box("Crate", {3.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 0, 5.0f);
    Spawn({0.0f, 0.0f, -3.0f});
    t.Advance(0.5);
    Grenade::Blast(t.GetWorld(), {0.0f, 0.3f, 0.0f}, 7.0f, 100.0f, 10.0f, engine::Layers::kAll,
                   nullptr, true);
    // Measured to the capsule's nearest point, 2.6 m from the centre.
    EXPECT_NEAR(vitals->hitPoints, 100.0f - 100.0f * (1.0f - 2.6f / 7.0f), 1.0f);
    t.Step();
    EXPECT_GT(crate.GetComponent<engine::RigidBody>()->Velocity().x, 0.5f);
}

TEST_F(GrenadeTest, AThrownGrenadeExplodesAfterItsFuseAndDamagesInItsRadius) {
    DummyTarget& near = Target("Near", {0.0f, 0.25f, 5.0f});
    DummyTarget& far = Target("Far", {0.0f, 0.25f, 30.0f});
    Spawn({}, true, 12);                    // the grenade in hand
    set->HandlerAt(12)->throwSpeed = 5.0f;  // a short lob that lands near the target
    t.Advance(0.6);
    Hold("Fire");
    engine::Handle<engine::SceneObject> grenade(t->Find("Thrown Grenade"));
    ASSERT_TRUE(grenade);
    EXPECT_EQ(set->HandlerAt(12)->ammo, 2);
    t.Advance(2.0);
    EXPECT_TRUE(grenade);
    EXPECT_TRUE(near.hits.empty());
    t.Advance(1.2);
    EXPECT_FALSE(grenade);
    EXPECT_EQ(near.hits.size(), 1u);
    EXPECT_TRUE(far.hits.empty());
    EXPECT_NE(t->Find("Explosion"), nullptr);
}

}  // namespace
