/*
 * Checks how an enemy round turns into a hit direction and a loss of health for the player. The
 * first two tests call the pure bearing arithmetic: flight direction and hit point give a bearing
 * in degrees, and the bearing gives a side or nothing. The rest run in a stepped world, where a
 * bullet is spawned, time is advanced until it lands, and the outcome is read from the player-hit
 * hook and the player's vitals. Health carries over between shots inside one test, so the later
 * totals depend on the earlier rounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <optional>

#include "framework/npc/EnemyBullet.h"
#include "framework/npc/HitBearing.h"
#include "framework/npc/NpcGun.h"
#include "tests/framework/npc/NpcFixture.h"

using framework::HitBearing;
using framework::HitSide;

namespace {

// Turns a side into text so that EXPECT_STREQ compares and prints words. An empty optional becomes
// "none", which lets a gap be compared like a side.
const char* Name(std::optional<HitSide> side) {
    if (!side) return "none";
    switch (*side) {
        case HitSide::Front:
            return "front";
        case HitSide::Back:
            return "back";
        case HitSide::Left:
            return "left";
        case HitSide::Right:
            return "right";
    }
    // Reached only by a value outside the four enumerators, since each of those returns above.
    return "?";
}

}  // namespace

TEST(HitBearingTest, SectorsHaveExclusiveLimitsAndOneDegreeGaps) {
    struct Case {
        float bearing;
        std::optional<HitSide> side;
    };
    const auto F = HitSide::Front, R = HitSide::Right, B = HitSide::Back, L = HitSide::Left;
    // Each limit is probed 0.01 degrees inside the sector, on the limit itself and in the middle
    // of the gap. Right, back and left are each split in two by a gap of their own: right is 45 to
    // 90 and 91 to 134, with nothing from 90 to 91. Front wraps around zero, and bearing 0 itself
    // belongs to no side.
    const Case cases[] = {
        {0.0f, std::nullopt},
        {0.01f, F},
        {43.99f, F},
        {44.0f, std::nullopt},
        {44.5f, std::nullopt},
        {45.0f, std::nullopt},
        {45.01f, R},
        {89.99f, R},
        {90.0f, std::nullopt},
        {90.5f, std::nullopt},
        {91.0f, std::nullopt},
        {91.01f, R},
        {133.99f, R},
        {134.0f, std::nullopt},
        {134.5f, std::nullopt},
        {135.0f, std::nullopt},
        {135.01f, B},
        {179.99f, B},
        {180.0f, std::nullopt},
        {180.5f, std::nullopt},
        {181.0f, std::nullopt},
        {181.01f, B},
        {223.99f, B},
        {224.0f, std::nullopt},
        {224.5f, std::nullopt},
        {225.0f, std::nullopt},
        {225.01f, L},
        {269.99f, L},
        {270.0f, std::nullopt},
        {270.5f, std::nullopt},
        {271.0f, std::nullopt},
        {271.01f, L},
        {313.99f, L},
        {314.0f, std::nullopt},
        {314.5f, std::nullopt},
        {315.0f, std::nullopt},
        {315.01f, F},
        {359.99f, F},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Name(HitBearing::SideOf(c.bearing)), Name(c.side)) << "bearing " << c.bearing;
}

TEST(HitBearingTest, BearingComesFromTheAngleAndTheSideOfTheWorldHitPoint) {
    const glm::vec3 north(0, 0, 1);
    // A level unit vector turned from +z toward +x, so dir(90) is +x and dir(-90) is -x.
    auto dir = [](float degrees) {
        const float r = glm::radians(degrees);
        return glm::vec3(std::sin(r), 0.0f, std::cos(r));
    };
    struct Case {
        const char* what;
        glm::vec3 projectile;
        glm::vec3 hitPoint;
        float bearing;
    };
    // The expected bearing is 180 plus or minus the angle between facing and flight. A hit point
    // on the positive side adds: 60 degrees gives 240 and 150 gives 330. The negative side
    // subtracts: 120 and 30. The first two rows have angles 0 and 180, hence 180 and 0.
    const Case cases[] = {
        {"flying the way the player faces", north, {0, 1, 0}, 180.0f},
        {"head on", -north, {0, 1, 0}, 0.0f},
        {"60 degrees off, positive side", dir(60), {0, 1, 0}, 240.0f},
        {"60 degrees off, negative side", dir(-60), {0, 1, 0}, 120.0f},
        {"150 degrees off", dir(150), {0, 1, 0}, 330.0f},
        {"150 degrees off, other side", dir(-150), {0, 1, 0}, 30.0f},
        {"a hit point at the origin counts as the positive side", dir(-60), {0, 0, 0}, 240.0f},
        // The side is read from the world position of the hit, not from where the player
        // stands: the same shot at a point below the origin reads the other way.
        {"the same shot hitting below the world's origin", dir(60), {0, -1, 0}, 120.0f},
        {"crossing from the left", dir(90), {0, 1, 0}, 270.0f},
        {"crossing from the right", dir(-90), {0, 1, 0}, 90.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(HitBearing::Bearing(north, c.projectile, c.hitPoint), c.bearing, 1e-3f)
            << c.what;
    }
    // Player headings other than north turn the whole picture.
    EXPECT_NEAR(HitBearing::Bearing(dir(90), dir(150), {0, 1, 0}), 240.0f, 1e-3f);
}

namespace {

// Puts a player at the origin on an empty floor and records each side the hook reports. With the
// player there, the chest is 1.35 above the origin, which keeps level shots at it on the positive
// side of the bearing rule.
class EnemyBulletTest : public npc_test::NpcFixture {
protected:
    void SetUp() override {
        Level();
        Player({0.0f, 0.0f, 0.0f}, 0.0f);  // facing +z
        hooks->onPlayerHitFrom = [&](HitSide side) { sides.push_back(side); };
        t.Step();
    }

    // A bullet from `from`, aimed at the player's chest, flown until it is spent.
    void FireAtPlayer(glm::vec3 from, framework::EnemyBullet::Settings settings = {}) {
        // Overrides the damage of whatever settings the caller passed, while the other fields,
        // such as harmsPlayer, stay as given.
        settings.damage = 10.0f;
        framework::EnemyBullet::Spawn(t.GetWorld(), from, PlayerChest() - from, settings, nullptr);
        // The farthest caller shoots from 20 metres, so the round has to average about 40 metres a
        // second to land in this time.
        t.Advance(0.5);
    }

    std::vector<HitSide> sides;
};

}  // namespace

TEST_F(EnemyBulletTest, AHitOnThePlayerNamesItsSideAndThenDamages) {
    std::vector<float> healthWhenTold;
    // Replaces the hook from SetUp, so it has to record the side again as well as the health at
    // the moment of the call.
    hooks->onPlayerHitFrom = [&](HitSide side) {
        sides.push_back(side);
        healthWhenTold.push_back(vitals->hitPoints);
    };
    // From in front and to the right: flying back-left at about 150 degrees to the player's
    // facing; the hit point lies above the origin on the positive side.
    const glm::vec3 from = PlayerChest() + glm::vec3(-20.0f * std::sin(glm::radians(150.0f)), 0.0f,
                                                     -20.0f * std::cos(glm::radians(150.0f)));
    // The offset works out as (-10, 0, 17.3), so the round flies along (0.5, 0, -0.87), which is
    // dir(150). Its bearing is 180 + 150 = 330, inside the front sector from 315 to 360.
    FireAtPlayer(from);
    // A fatal check, because the lines below index the first element of both lists.
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_EQ(sides[0], HitSide::Front);
    EXPECT_FLOAT_EQ(healthWhenTold[0], 100.0f) << "the side is told before the damage";
    EXPECT_FLOAT_EQ(vitals->hitPoints, 90.0f);
    EXPECT_EQ(t->FindObjectOfType<framework::EnemyBullet>(), nullptr) << "the bullet is spent";
}

TEST_F(EnemyBulletTest, AShotInAGapDamagesWithoutADirection) {
    // From straight behind, flying the way the player faces: bearing 180.
    FireAtPlayer(PlayerChest() - glm::vec3(0.0f, 0.0f, 15.0f));
    // Bearing 180 is the edge of the gap in the back sector, so the hook stays silent while the
    // damage still arrives.
    EXPECT_TRUE(sides.empty());
    EXPECT_FLOAT_EQ(vitals->hitPoints, 90.0f);
}

TEST_F(EnemyBulletTest, AFriendlyRoundSparesThePlayerAndTheShooterIsNeverHit) {
    framework::EnemyBullet::Settings friendly;
    friendly.harmsPlayer = false;
    // FireAtPlayer sets the damage to 10, so the unchanged health below comes from harmsPlayer and
    // not from a harmless round.
    FireAtPlayer(PlayerChest() + glm::vec3(0.0f, 0.0f, 15.0f), friendly);
    EXPECT_TRUE(sides.empty());
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100.0f);

    // A shooter whose own collider stands in the bullet's way.
    engine::SceneObject* shooter = nullptr;
    t.Build([&](engine::World& w) {
        shooter = &w.CreateObject("Shooter");
        // The box reaches from 9.5 to 10.5 metres in front of the chest and the shot starts at 11,
        // so the round must cross it. It is a child of the shooter, which means the exemption has
        // to cover colliders below the shooter object too.
        Block(w, "Body", PlayerChest() + glm::vec3(0, 0, 10), {1, 2, 1}, shooter);
    });
    t.Step();
    framework::EnemyBullet::Settings s;
    s.damage = 10.0f;
    const glm::vec3 from = PlayerChest() + glm::vec3(0, 0, 11);
    framework::EnemyBullet::Spawn(t.GetWorld(), from, PlayerChest() - from, s, shooter);
    t.Advance(0.5);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 90.0f);
}

TEST_F(EnemyBulletTest, TheGunScattersRoundsWithinItsAimErrorAndRunsDry) {
    for (const float error : {0.0f, 1.0f, 5.0f, 20.0f}) {
        for (const float u : {0.0f, 0.25f, 1.0f}) {
            for (const float v : {0.0f, 0.3f, 0.8f}) {
                // The error is the largest angle off the aim in degrees, and u sets how far out in
                // that disc the round goes: 0 is the centre and 1 the rim. The checks hold for
                // each v, which therefore must not change the angle.
                const glm::vec3 d = framework::NpcGun::Scatter({0, 0, 1}, error, u, v);
                // The aim is +z, so z is the cosine of the deviation. The clamp keeps a rounding
                // excess over 1 from making acos return NaN.
                const float off = glm::degrees(std::acos(std::clamp(d.z, -1.0f, 1.0f)));
                EXPECT_LE(off, error + 1e-3f);
                if (u == 1.0f) {
                    EXPECT_NEAR(off, error, 1e-2f) << "the edge of the disc";
                } else if (u == 0.0f) {
                    EXPECT_NEAR(off, 0.0f, 1e-3f);
                }
            }
        }
    }

    framework::NpcGun* gun = nullptr;
    t.Build([&](engine::World& w) {
        engine::SceneObject& o = w.CreateObject("Gunner");
        o.transform.SetPosition({0.0f, 1.4f, 12.0f});
        gun = &o.AddComponent<framework::NpcGun>();
        gun->magazineSize = 3;
        gun->reloadTime = 1.0f;
        gun->bullet.damage = 5.0f;
    });
    t.Step();
    // No time passes between these calls, so the gun itself imposes no wait between rounds; the
    // magazine is the limit.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(gun->FireAt(PlayerChest(), 0.0f));
    EXPECT_FALSE(gun->FireAt(PlayerChest(), 0.0f)) << "the magazine is empty";
    EXPECT_TRUE(gun->NeedsReload());
    gun->BeginReload();
    EXPECT_FALSE(gun->FireAt(PlayerChest(), 0.0f)) << "not while reloading";
    // Just over the reload time of one second, so the reload has finished when the ammunition is
    // read.
    t.Advance(1.05);
    EXPECT_EQ(gun->Ammo(), 3);
    EXPECT_TRUE(gun->FireAt(PlayerChest(), 0.0f));
    t.Advance(0.5);
    EXPECT_EQ(gun->ShotsFired(), 4);
    // Three rounds before the reload and one after it, at 5 damage each: 100 - 20 = 80.
    EXPECT_FLOAT_EQ(vitals->hitPoints, 80.0f) << "every round flew true to the player";
    EXPECT_TRUE(roster->LatestNoiseHeard({0, 1, 0}, 40.0f, -1.0)) << "unsilenced shots are heard";
}
