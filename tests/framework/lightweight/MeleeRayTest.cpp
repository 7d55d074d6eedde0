/*
 * Strikes with a melee ray and checks who takes the damage and how. Each ray that lands counts
 * towards MeleeFire's return value; a damage receiver gets a full damage record, a soldier loses
 * health through its hit zone, and a prop without a receiver gets the Damage message and a push.
 * The fixture starts the ray inside the player's own body, and each test puts a target ahead along
 * +Z, steps the world, then fires.
 */
#include <gtest/gtest.h>

#include "content/npc/SoldierTemplates.h"
#include "engine/physics/RigidBody.h"
#include "framework/lightweight/MeleeRay.h"
#include "framework/npc/SoldierDifficulty.h"
#include "framework/npc/TacticalAgent.h"
#include "tests/framework/DummyTarget.h"
#include "tests/framework/lightweight/LightRange.h"

using framework::MeleeRay;
using framework_test::DummyTarget;

namespace {

// Takes damage through the named message only.
class MessageProp : public engine::Component {
public:
    void OnCreate() override { On("Damage", &MessageProp::Damage); }
    void Damage(float amount) { total += amount; }
    // Summed, so a message sent twice would show as double the damage.
    float total = 0.0f;
};

class MeleeRayTest : public framework_test::LightRange {
protected:
    // The striker: a player object on its layer, and the ray at chest height under it,
    // pointing along +Z.
    MeleeRayTest() {
        t.Build([&](engine::World& w) {
            striker = &Place(w, "Player", {0.0f, 0.0f, 0.0f}, nullptr, 11);
            striker->SetTag("Player");
            // Its box reaches 0.4 m out around the ray's start, so a ray that did not ignore its
            // own player would stop here.
            Block(w, "Own Body", {0.0f, 0.9f, 0.0f}, {0.8f, 1.8f, 0.8f}, striker, 11);
            ray = &Place(w, "Ray", {0.0f, 1.2f, 0.0f}, striker).AddComponent<MeleeRay>();
            ray->inaccuracy = 0.0f;
        });
    }
    template <class T>
    T& Target(const char* name, glm::vec3 at, glm::vec3 size = {0.6f, 1.8f, 0.6f}) {
        T* made = nullptr;
        t.Build(
            [&](engine::World& w) { made = &Block(w, name, at, size).Object().AddComponent<T>(); });
        return *made;
    }

    engine::SceneObject* striker = nullptr;
    MeleeRay* ray = nullptr;
};

TEST_F(MeleeRayTest, StrikesTheFirstThingWithinRangeAsTheMeleeOfThePlayer) {
    struct Case {
        float distance;  // to the target's near face
        bool struck;
    };
    // The reach ends between the last two cases: a near face at 1.9 m is struck, one at 2.2 m is
    // not.
    for (const Case c : {Case{1.0f, true}, Case{1.9f, true}, Case{2.2f, false}}) {
        SCOPED_TRACE(c.distance);
        // Adds half the default 0.6 m depth: for 1.9 the centre is at 2.2 and the near face at
        // 1.9.
        DummyTarget& target = Target<DummyTarget>("Guard", {0.0f, 0.9f, c.distance + 0.3f});
        t.Step();
        EXPECT_EQ(ray->MeleeFire(), c.struck ? 1 : 0);
        ASSERT_EQ(target.hits.size(), c.struck ? 1u : 0u);
        if (c.struck) {
            const framework::DamageInfo& hit = target.hits[0];
            EXPECT_FLOAT_EQ(hit.amount, ray->damage);
            EXPECT_TRUE(hit.melee);
            EXPECT_TRUE(hit.byPlayer);
            EXPECT_FALSE(hit.explosion);
            EXPECT_EQ(hit.attacker, striker);
            EXPECT_NEAR(hit.point.z, c.distance, 0.15f);
        }
        // Left standing, the target at 1 m would take the blow meant for the one at 1.9 m.
        t->Destroy(&target.Object());
        t.Step();
    }
}

TEST_F(MeleeRayTest, ASoldiersHitZoneTakesTheBlowForItsSoldier) {
    framework::TacticalAgent* soldier = nullptr;
    t.Build([&](engine::World& w) {
        engine::SceneObject& o = content::SoldierTemplates::Build(
            w, nullptr, framework::SoldierDifficulty::Regular(), false);
        o.transform.SetPosition({0.0f, 0.0f, 1.2f});  // its back to the striker
        soldier = o.GetComponent<framework::TacticalAgent>();
    });
    t.Step(2);
    const float before = soldier->health;
    ASSERT_EQ(ray->MeleeFire(), 1);
    EXPECT_FLOAT_EQ(soldier->health, before - ray->damage);  // the torso: no multiplier
}

TEST_F(MeleeRayTest, APropWithoutAReceiverGetsTheDamageMessageAndThePush) {
    MessageProp& prop = Target<MessageProp>("Barrel", {0.0f, 0.6f, 1.5f}, {0.6f, 1.2f, 0.6f});
    auto* body = &prop.Object().AddComponent<engine::RigidBody>();
    body->mass = 10.0f;
    t.Step(2);
    ASSERT_EQ(ray->MeleeFire(), 1);
    EXPECT_FLOAT_EQ(prop.total, ray->damage);
    // The push is a force, so it shows as speed only after physics has stepped.
    t.Step(3);
    // force N over one physics step on 10 kg.
    EXPECT_NEAR(body->Velocity().z, ray->force * t->clock.FixedDeltaTime() / body->mass, 0.3f);
}

TEST_F(MeleeRayTest, EachProjectileStrikesOnItsOwnAndTheStrikersOwnBodyIsNeverHit) {
    DummyTarget& wall = Target<DummyTarget>("Wall", {0.0f, 1.0f, 1.5f}, {4.0f, 2.0f, 0.2f});
    // Three scattered rays; the wall is 4 m wide with its near face at 1.4 m, which leaves room
    // for the scatter, so all three should land.
    ray->projectileCount = 3;
    ray->inaccuracy = 0.2f;
    t.Step();
    EXPECT_EQ(ray->MeleeFire(), 3);
    EXPECT_EQ(wall.hits.size(), 3u);
    EXPECT_EQ(ray->hitCount, 3);
}

}  // namespace
