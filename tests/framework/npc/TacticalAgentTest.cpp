/*
 * Plays out fights between soldiers, the player and other soldiers in small levels, and checks how
 * a soldier notices, shoots, hides, searches, patrols and dies. Most tests build the level first,
 * then the player and the soldiers, change a soldier's settings before time runs, and step the
 * clock until a condition holds or a time limit passes. Damage arrives either through the player's
 * gun or straight at a hit zone. Walls are given as centre and size, so their heights and
 * positions decide who can see whom. A dead soldier's object goes at the end of the frame, so
 * later checks use its body through a handle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "framework/npc/CoverFinder.h"
#include "framework/npc/HitZone.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/NpcSpawnPoint.h"
#include "framework/npc/PatrolPoint.h"
#include "framework/npc/PatrolRoute.h"
#include "framework/services/MinimapMarker.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "tests/framework/npc/NpcFixture.h"

using framework::HitZone;
using framework::TacticalAgent;
using Mode = TacticalAgent::Mode;

namespace {

class SoldierTest : public npc_test::NpcFixture {
protected:
    // Reports a missing part with EXPECT, since GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value.
    static HitZone& ZoneOf(TacticalAgent& s, const char* part) {
        engine::SceneObject* o = s.Object().FindChild(part);
        EXPECT_NE(o, nullptr) << part;
        return *o->GetComponent<HitZone>();
    }
    static framework::NpcGun& GunOf(TacticalAgent& s) {
        return *s.Object().GetComponent<framework::NpcGun>();
    }
    // The player's eye, where the player's rounds come from.
    glm::vec3 PlayerEye() const { return player->transform.Position() + glm::vec3(0, 1.6f, 0); }
};

}  // namespace

TEST_F(SoldierTest, ASoldierThatSeesThePlayerEngagesAfterItsReactionAndSettlesItsAim) {
    Level();
    Player({0, 0, 0});
    vitals->blocking = true;  // the fight goes on however well it shoots
    TacticalAgent& soldier = Soldier({0, 0, 18}, 180.0f);  // facing the player
    framework::NpcGun& gun = GunOf(soldier);

    // Negative means not seen yet. The condition below doubles as a recorder: it runs as time is
    // stepped and keeps only the first moment of each event.
    double sawAt = -1.0, firstShotAt = -1.0;
    ASSERT_TRUE(t.StepUntil(
        [&] {
            if (sawAt < 0.0 && soldier.ContactVisible()) sawAt = t->clock.GameTime();
            if (firstShotAt < 0.0 && gun.ShotsFired() > 0) firstShotAt = t->clock.GameTime();
            return firstShotAt >= 0.0;
        },
        5.0));
    EXPECT_EQ(soldier.ContactObject(), player);
    EXPECT_EQ(soldier.Current(), Mode::Combat);
    ASSERT_GE(sawAt, 0.0);
    // The first shot may come up to a fifth sooner than reactionTime, but no earlier.
    EXPECT_GE(firstShotAt - sawAt, 0.8 * soldier.difficulty.reactionTime) << "no instant shots";

    // Taken at the first shot, while the aim is still settling, to compare with the error after
    // aimSettleTime has passed.
    const float early = soldier.AimError();
    t.Advance(soldier.difficulty.aimSettleTime + 0.5);
    ASSERT_TRUE(soldier.ContactVisible());
    const float settled = soldier.AimError();
    EXPECT_LT(settled, early) << "the aim steadies while the player stays in sight";
    EXPECT_NEAR(settled, soldier.difficulty.minAimError, 1e-3f);
    EXPECT_GT(gun.ShotsFired(), 3) << "it keeps firing bursts";
    const glm::vec3 f = soldier.GetTransform().Forward();
    // The player is towards -Z, so a perfect heading gives -1. The limit allows about 26 degrees
    // to either side.
    EXPECT_LT(f.z, -0.9f) << "it faces the player";
}

TEST_F(SoldierTest, ASoldierBehindAWallDoesNotSeeOrShoot) {
    // The wall stands halfway between the two and is 3 high, well above the player's eye at 1.6.
    // The player is not set to block here, so a round that got through would show in the hit
    // points.
    Level({{{0, 1.5f, 9}, {8, 3, 0.5f}}});
    Player({0, 0, 0});
    TacticalAgent& soldier = Soldier({0, 0, 18}, 180.0f);
    t.Advance(4.0);
    EXPECT_FALSE(soldier.HasContact());
    EXPECT_EQ(GunOf(soldier).ShotsFired(), 0);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100.0f);
}

TEST_F(SoldierTest, GunfireAlertsASoldierInHearingRangeAndNotOneBeyondIt) {
    Level({}, 180.0f);
    Player({0, 0, 0});
    vitals->blocking = true;
    // Both face away from the player: only sound can reach them.
    TacticalAgent& near = Soldier({0, 0, -20}, 180.0f);
    // Nearly four times as far from the player as the other soldier, 75 against 20.
    TacticalAgent& far = Soldier({0, 0, -75}, 180.0f);
    near.standWatch = far.standWatch = true;
    PlayerGun();
    // Two quiet seconds show that neither soldier notices the player unaided, so a later contact
    // has to come from the shots.
    t.Advance(2.0);
    ASSERT_FALSE(near.HasContact());
    ASSERT_FALSE(far.HasContact());

    // Three rounds into the sky.
    for (int i = 0; i < 3; ++i) {
        // The rounds go almost straight up and slightly towards +Z, away from both soldiers, so
        // only their sound can give the player away.
        EXPECT_TRUE(Shoot(PlayerEye(), PlayerEye() + glm::vec3(0, 10, 1)));
        t.Step(6);
    }
    ASSERT_TRUE(t.StepUntil([&] { return near.ContactVisible(); }, 4.0))
        << "it turns and finds the shooter";
    EXPECT_EQ(near.ContactObject(), player);
    EXPECT_FALSE(far.HasContact());
    // No contact is not proof enough: a soldier that heard something could be on its way to look
    // without having seen anyone.
    EXPECT_NE(far.Current(), Mode::Investigate);
}

TEST_F(SoldierTest, ASoldierWhoSpotsThePlayerCallsAlliesWithinItsRadiusBeforeItFires) {
    Level({}, 120.0f);
    Player({0, 0, 0});
    vitals->blocking = true;
    TacticalAgent& spotter = Soldier({0, 0, 20}, 180.0f);
    spotter.difficulty.reactionTime = 2.0f;  // time to see the call go out before any shot
    TacticalAgent& ally = Soldier({10, 0, 35}, 0.0f);  // 18 m away, facing away
    // Over 30 m from both, and too far to see the player.
    TacticalAgent& distant = Soldier({-20, 0, 45}, 0.0f);
    ally.standWatch = distant.standWatch = true;
    ASSERT_TRUE(t.StepUntil([&] { return spotter.ContactVisible(); }, 3.0));
    // The half second allowed is far shorter than the spotter's reaction time of 2 s, so the ally
    // is alerted before the spotter's gun could make a sound.
    ASSERT_TRUE(t.StepUntil([&] { return ally.Current() == Mode::Investigate; }, 0.5))
        << "called to the fight";
    EXPECT_EQ(GunOf(spotter).ShotsFired(), 0) << "before the first shot could have told it";
    EXPECT_NE(distant.Current(), Mode::Investigate) << "beyond the alert radius";
    ASSERT_TRUE(t.StepUntil([&] { return ally.ContactVisible(); }, 8.0))
        << "it comes and finds the player";
}

TEST_F(SoldierTest, SilencedGunfireGoesUnheard) {
    Level({{{0, 1.5f, -7}, {8, 3, 0.5f}}});  // out of sight, so only a sound could tell
    Player({0, 0, 0});
    TacticalAgent& soldier = Soldier({0, 0, -15}, 180.0f);
    soldier.standWatch = true;
    // The silencer is what differs from the hearing test. There a soldier 20 m away reacts to the
    // same three rounds; here one at 15 m must not.
    PlayerGun(true);
    t.Advance(2.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shoot(PlayerEye(), PlayerEye() + glm::vec3(0, 10, 1)));
        t.Step(6);
    }
    // Leaves time for a late reaction to show before the soldier is declared unaware.
    t.Advance(2.0);
    EXPECT_FALSE(soldier.HasContact());
    EXPECT_EQ(soldier.Current(), Mode::Idle);
}

TEST_F(SoldierTest, ASoldierUnderFireRunsBehindCoverFromTheShooter) {
    // A low wall to the soldier's left, between it and the player's line once it moves.
    Level({{{4.0f, 0.6f, 11.5f}, {4.0f, 1.2f, 0.4f}}});
    Player({0, 0, 0});
    vitals->blocking = true;
    TacticalAgent& soldier = Soldier({0, 0, 14}, 180.0f);
    // Takes chance out of the decision to run for cover.
    soldier.coverChance = 1.0f;
    PlayerGun();
    t.Advance(1.0);
    const glm::vec3 start = soldier.GetTransform().Position();
    // The soldier must start in the open, or being concealed at the end would prove nothing.
    ASSERT_FALSE(framework::CoverFinder::Concealed(t.GetWorld(), start, 0.95f, PlayerEye()));

    const float before = soldier.health;
    EXPECT_TRUE(Shoot(PlayerEye(), start + glm::vec3(0, 1.15f, 0)));  // the torso
    EXPECT_LT(soldier.health, before);
    ASSERT_TRUE(t.StepUntil([&] { return soldier.InCover(); }, 6.0));
    const glm::vec3 hidden = soldier.GetTransform().Position();
    EXPECT_GT(glm::distance(hidden, start), 1.5f);
    // Uses the same height of 0.95 as the check at the start, so only the soldier's position has
    // changed between the two.
    EXPECT_TRUE(framework::CoverFinder::Concealed(t.GetWorld(), hidden, 0.95f, PlayerEye()))
        << "crouched, the wall is between it and the shooter";
    t.Step(30);
    EXPECT_TRUE(soldier.Crouched());
}

// The hits come by three routes in one frame: direct calls on a zone, a message climbing from the
// torso to its parents, and the damage interface at a leg. They all lead to one soldier, which may
// die only once.
TEST_F(SoldierTest, TheDeathHookRunsOnceHoweverManyHitsArriveTogether) {
    Level();
    TacticalAgent& soldier = Soldier({0, 0, 5});
    t.Step();
    int calls = 0;
    engine::Handle<engine::SceneObject> body;
    // Runs inside the killing hit, before any step. At that moment the soldier has left the roster
    // and its body already exists, but its own object, tag, marker and gun model must still be
    // there for the game to use.
    hooks->onSoldierDeath = [&](TacticalAgent& dead) {
        ++calls;
        EXPECT_EQ(&dead, &soldier);
        EXPECT_TRUE(dead.Object().CompareTag("Flesh")) << "the soldier's object is intact";
        EXPECT_NE(dead.Object().GetComponent<framework::MinimapMarker>(), nullptr);
        EXPECT_NE(dead.gunModel.Get(), nullptr);
        EXPECT_FALSE(roster->IsRegistered(dead));
        body = dead.Body();
    };
    engine::Handle<engine::SceneObject> living = &soldier.Object();

    HitZone& head = ZoneOf(soldier, "Head");
    HitZone& torso = ZoneOf(soldier, "Torso");
    HitZone& leg = ZoneOf(soldier, "LegL");
    for (int i = 0; i < 4; ++i) head.ApplyHit(100.0f, {0, 0, 1}, {0, 1, 0}, nullptr, true);
    torso.Object().SendMessageUpwards("Damage", 500.0f);
    framework::DamageInfo info;
    info.amount = 300.0f;
    framework::DamageReceiver::Deliver(leg.Object(), info);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(soldier.IsDead());

    // From here on the soldier and the zone references are gone; only the handles may be asked.
    t.Step();
    EXPECT_FALSE(living) << "the soldier goes at the end of the frame";
    ASSERT_TRUE(body) << "its body stays";
    // The tag that the hook still saw on the soldier must not carry over to the fallen body.
    EXPECT_EQ(body->FindChild("Model")->FindChild("Head")->Tag(), "Untagged");
    EXPECT_FALSE(body->CompareTag("Flesh"));
    // Hits on the fallen body change nothing.
    body->FindChild("Head")->GetComponent<HitZone>()->Damage(50.0f);
    // The body is there after 9 s and gone after 10.5 s, so the removal delay must fall between
    // the two.
    t.Advance(9.0);
    EXPECT_TRUE(body);
    t.Advance(1.5);
    EXPECT_FALSE(body) << "removed after its body-removal delay";
    EXPECT_EQ(calls, 1);
}

TEST_F(SoldierTest, AHitShowsAsAFlinchOfTheZoneHitThatPassesWithinASecond) {
    Level();
    // Each soldier faces +Z; the rounds come from in front, going -Z.
    struct Case {
        const char* part;
        bool leans, drops, twists;
    };
    const Case cases[] = {{"Head", true, false, false},
                          {"Torso", true, false, false},
                          {"LegL", false, true, false},
                          {"ArmR", false, false, true}};
    float x = -6.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // Moves 3 units along X for each case, so the soldiers stand at -3, 0, 3 and 6 and each
        // one takes a single hit. The same x then puts the attacker straight in front.
        TacticalAgent& soldier = Soldier({x += 3.0f, 0, 5});
        t.Step();
        soldier.StopBehaviour();  // no cover to crouch behind: only the flinch moves it
        engine::SceneObject& model = *soldier.model;
        const float standing = model.transform.LocalPosition().y;
        // One point of damage is enough to cause the flinch and leaves the soldier alive to
        // recover from it.
        ZoneOf(soldier, c.part).ApplyHit(1.0f, {0, 0, -1}, {x, 1.5f, 20}, nullptr, true);
        // Looks shortly after the hit, while the flinch is still near its full strength.
        t.Advance(0.07);
        EXPECT_GT(soldier.Flinch(), 0.8f);
        // Local rotation leaves out the soldier's own heading, so these vectors show only how the
        // model is tilted or turned within it.
        const glm::vec3 up = model.transform.LocalRotation() * glm::vec3(0, 1, 0);
        const glm::vec3 ahead = model.transform.LocalRotation() * glm::vec3(0, 0, 1);
        // Comparing with the expected flag also catches a wrong extra movement: a leg hit must
        // drop the model and must neither lean nor twist it. The limits are a lean of about 6
        // degrees and, below, a twist of about 12 degrees to either side.
        EXPECT_EQ(up.z < -0.1f, c.leans) << "the top goes the way the round went";
        EXPECT_EQ(model.transform.LocalPosition().y < standing - 0.08f, c.drops);
        EXPECT_EQ(std::abs(ahead.x) > 0.2f, c.twists);
        t.Advance(0.8);
        // Exactly zero, about 0.87 s after the hit: the flinch has to end, not just fade, and
        // leave the model in its resting pose.
        EXPECT_EQ(soldier.Flinch(), 0.0f);
        EXPECT_NEAR(glm::angle(model.transform.LocalRotation()), 0.0f, 1e-3f);
        EXPECT_NEAR(model.transform.LocalPosition().y, standing, 1e-4f);
    }
}

TEST_F(SoldierTest, AKilledSoldierFallsTheWayTheRoundWentAndEndsLying) {
    Level();
    float x = -6.0f;
    for (const char* part : {"Head", "Torso", "LegR"}) {
        SCOPED_TRACE(part);
        TacticalAgent& soldier = Soldier({x += 4.0f, 0, 5});
        t.Step();
        const glm::vec3 feet = soldier.GetTransform().Position();
        // Large enough to kill in one hit even through a leg. The round comes from z -10 and goes
        // towards +Z, so the body is expected to end further along +Z.
        ZoneOf(soldier, part).ApplyHit(1000.0f, {0, 0, 1}, {x, 1.5f, -10}, nullptr, true);
        ASSERT_TRUE(soldier.IsDead());
        // Fetched before time runs, because the soldier itself does not outlast the frame.
        engine::Handle<engine::SceneObject> body = soldier.Body();
        t.Advance(4.0);
        ASSERT_TRUE(body);
        const engine::SceneObject& torso = *body->FindChild("Model")->FindChild("Torso");
        const glm::vec3 up = torso.transform.Up();
        // Below 0.5, the torso is more than 60 degrees from upright.
        EXPECT_LT(std::abs(up.y), 0.5f) << "lying, not standing or kneeling";
        EXPECT_LT(torso.transform.Position().y, 0.45f);
        EXPECT_GT(torso.transform.Position().z, feet.z + 0.2f) << "fell away from the shooter";
    }
}

TEST_F(SoldierTest, AHeadshotDealsMoreThanABodyShotAndALimbLess) {
    Level();
    Player({0, 0, 0});
    vitals->blocking = true;
    // One soldier for each zone, so no reading is affected by an earlier hit, and spaced along X
    // so that none stands in the line of fire to another.
    TacticalAgent& a = Soldier({-2, 0, 15});
    TacticalAgent& b = Soldier({2, 0, 15});
    TacticalAgent& c = Soldier({6, 0, 15});
    PlayerGun();
    t.Advance(1.0);
    // Aims at the centre of the named zone and returns the health lost, read as soon as the shot
    // returns.
    auto drop = [&](TacticalAgent& s, const char* part) {
        const float before = s.health;
        EXPECT_TRUE(Shoot(PlayerEye(), s.Object().FindChild(part)->transform.Position()));
        return before - s.health;
    };
    const float head = drop(a, "Head");
    const float torso = drop(b, "Torso");
    const float limb = drop(c, "LegR");
    EXPECT_GT(head, torso);
    EXPECT_GT(torso, limb);
    // The exact product also means that the gun's damage is not reduced over these 15 m or so.
    EXPECT_FLOAT_EQ(head, gun->damage * HitZone::kHeadMultiplier);
    EXPECT_FLOAT_EQ(torso, gun->damage * HitZone::kTorsoMultiplier);
    EXPECT_FLOAT_EQ(limb, gun->damage * HitZone::kLimbMultiplier);
}

TEST_F(SoldierTest, ThePlayersHitsOnASoldierReachTheWeaponSetWithHeadAndKillMarked) {
    Level();
    Player({0, 0, 0});
    vitals->blocking = true;
    TacticalAgent& soldier = Soldier({0, 0, 15});
    PlayerGun();
    t.Advance(1.0);
    auto* set = gun->Object().GetComponentInParent<framework::PlayerWeaponSet>();
    ASSERT_NE(set, nullptr);
    // Saved now because the last shot is aimed at this point after the soldier has been killed.
    const glm::vec3 torso = soldier.Object().FindChild("Torso")->transform.Position();

    // A miss first: it shows that the count rises with hits on an enemy and not with shots fired.
    EXPECT_TRUE(Shoot(PlayerEye(), torso + glm::vec3(0, 4, 0)));  // over its head
    EXPECT_EQ(set->lastHit.count, 0);
    EXPECT_TRUE(Shoot(PlayerEye(), torso));
    EXPECT_EQ(set->lastHit.count, 1);
    EXPECT_FALSE(set->lastHit.weakSpot);
    EXPECT_FALSE(set->lastHit.killed);
    // With 1 point left the headshot is sure to kill, whatever the gun's damage.
    soldier.health = 1.0f;
    EXPECT_TRUE(Shoot(PlayerEye(), soldier.Object().FindChild("Head")->transform.Position()));
    EXPECT_EQ(set->lastHit.count, 2);
    EXPECT_TRUE(set->lastHit.weakSpot);
    EXPECT_TRUE(set->lastHit.killed);
    // The fallen body is no enemy any more.
    EXPECT_TRUE(Shoot(PlayerEye(), torso));
    EXPECT_EQ(set->lastHit.count, 2);
}

TEST_F(SoldierTest, ASoldierChasesAPlayerWhoBreaksContactThenGivesUp) {
    // A wall that hides the player's new spot from the soldier, but not from where the
    // player was last seen.
    Level({{{6, 1.5f, 12}, {10, 3, 0.5f}}}, 120.0f);
    Player({0, 0, 0});
    vitals->blocking = true;
    TacticalAgent& soldier = Soldier({0, 0, 16}, 180.0f);
    ASSERT_TRUE(t.StepUntil([&] { return soldier.ContactVisible(); }, 3.0));
    const glm::vec3 home = soldier.Home();

    // The wall spans x 1 to 11 at z 12. A line from the soldier at (0, 16) to this spot crosses z
    // 12 at x 5 and is blocked, while the line to the player's old place runs along x 0, just past
    // the wall's end.
    motor->Teleport({10, 0, 8}, 0.0f);
    ASSERT_TRUE(t.StepUntil([&] { return soldier.Current() == Mode::Search; }, 8.0));
    // Where the search began, so that the distance check below proves the soldier walked to find
    // the player and did not simply see the player from there.
    const glm::vec3 lost = soldier.GetTransform().Position();
    ASSERT_TRUE(t.StepUntil([&] { return soldier.ContactVisible(); }, 8.0))
        << "it runs to where the player was last seen and finds the player again";
    EXPECT_GT(glm::distance(soldier.GetTransform().Position(), lost), 2.0f);

    // Out of sight for good: it searches, forgets after its memory time and goes home.
    motor->Teleport({55, 0, -55}, 0.0f);
    ASSERT_TRUE(t.StepUntil([&] { return soldier.Current() == Mode::Search; }, 4.0));
    const double searchFrom = t->clock.GameTime();
    ASSERT_TRUE(t.StepUntil([&] { return !soldier.HasContact(); }, soldier.memoryTime + 4.0));
    // The memory time may already be running when the search begins, so the wait measured from
    // here can be shorter; 2.5 s are allowed for that.
    EXPECT_GT(t->clock.GameTime() - searchFrom, soldier.memoryTime - 2.5);
    ASSERT_TRUE(t.StepUntil(
        [&] { return glm::distance(soldier.GetTransform().Position(), home) < 2.0f; }, 30.0))
        << "back on its post";
}

TEST_F(SoldierTest, AHunterFromASpawnPointFindsThePlayerBehindWalls) {
    // The player in a pen the spawn point cannot see into, its gap facing away.
    Level({{{0, 1.5f, 16}, {10, 3, 0.5f}},
           {{-5, 1.5f, 20}, {0.5f, 3, 8}},
           {{5, 1.5f, 20}, {0.5f, 3, 8}}},
          80.0f);
    Player({0, 0, 20});
    vitals->blocking = true;
    framework::NpcSpawnPoint* spawn = nullptr;
    t.Build([&](engine::World& w) {
        engine::SceneObject& o = w.CreateObject("Spawn");
        o.transform.SetPosition({0, 0, -20});
        spawn = &o.AddComponent<framework::NpcSpawnPoint>();
        spawn->npcTemplate = content::SoldierTemplates::kSoldier;
        spawn->huntPlayer = true;
    });
    t.Step(2);
    // It is the only agent in the level, so searching by type is sure to find the one the spawn
    // point made. Its huntPlayer shows that the setting was passed on from the spawn point.
    auto* hunter = t->FindObjectOfType<TacticalAgent>();
    ASSERT_NE(hunter, nullptr);
    EXPECT_TRUE(hunter->huntPlayer);
    EXPECT_FALSE(hunter->ContactVisible());
    ASSERT_TRUE(t.StepUntil([&] { return hunter->ContactVisible(); }, 30.0))
        << "it goes round the pen";
    EXPECT_GT(hunter->GetTransform().Position().z, 16.0f) << "in through the gap";
    ASSERT_TRUE(t.StepUntil([&] { return GunOf(*hunter).ShotsFired() > 0; }, 5.0));
}

TEST_F(SoldierTest, ASoldierWalksItsBeatOfPatrolPoints) {
    Level();
    t.Build([&](engine::World& w) {
        // Each of these is about 11.3 from the soldier's start, inside the patrol radius of 20 set
        // below. The fourth point, at (28, 28), is about 39.6 away.
        const glm::vec3 points[] = {{-8, 0, 8}, {8, 0, 8}, {8, 0, -8}};
        for (const glm::vec3& p : points) {
            engine::SceneObject& o = w.CreateObject("Point");
            o.transform.SetPosition(p);
            o.AddComponent<framework::PatrolPoint>();
        }
        engine::SceneObject& beyond = w.CreateObject("Beyond the beat");
        beyond.transform.SetPosition({28, 0, 28});
        beyond.AddComponent<framework::PatrolPoint>();
    });
    TacticalAgent& soldier = Soldier({0, 0, 0});
    soldier.patrolRadius = 20.0f;
    soldier.patrolPause = 0.5f;
    std::set<int> visited;
    t.StepUntil(
        [&] {
            const glm::vec3 p = soldier.GetTransform().Position();
            // The index goes into visited, so the far point has to stay last: the check below
            // looks for it as number 3.
            const glm::vec3 points[] = {{-8, 0, 8}, {8, 0, 8}, {8, 0, -8}, {28, 0, 28}};
            for (int i = 0; i < 4; ++i) {
                if (glm::distance(glm::vec3(p.x, 0, p.z), points[i]) < 1.2f) visited.insert(i);
            }
            return visited.size() >= 3;
        },
        60.0);
    // The order of the points is not laid down, so two different ones within the minute are
    // enough.
    EXPECT_GE(visited.size(), 2u) << "it walks between its points";
    EXPECT_EQ(visited.count(3), 0u) << "points beyond its patrol radius are not its beat";
    EXPECT_EQ(soldier.Current(), Mode::Patrol);
}

TEST_F(SoldierTest, ASoldierWhoseRouteGoesWhileItPausesStandsWatchInstead) {
    Level();
    // A handle, because the test destroys the route while the soldier is still using it.
    engine::Handle<engine::SceneObject> routeObject;
    t.Build([&](engine::World& w) {
        engine::SceneObject& root = w.CreateObject("Route A");
        routeObject = &root;
        for (const glm::vec3& p : {glm::vec3(-6, 0, 6), glm::vec3(6, 0, 6)}) {
            w.CreateObject("Point", &root).transform.SetPosition(p);
        }
        root.AddComponent<framework::PatrolRoute>();
    });
    TacticalAgent& soldier = Soldier({0, 0, 0});
    soldier.patrolRoute = routeObject->GetComponent<framework::PatrolRoute>();
    soldier.patrolPause = 3.0f;  // at least 1.8 s at a point
    const auto at = [&](glm::vec3 point, float within = 1.0f) {
        const glm::vec3 p = soldier.GetTransform().Position();
        return glm::distance(glm::vec3(p.x, 0, p.z), point) < within;
    };
    ASSERT_TRUE(t.StepUntil([&] { return at({-6, 0, 6}); }, 20.0)) << "it walks its route";
    t.Advance(0.5);  // pausing at the first point
    // Half a second into a pause of at least 1.8 s, so the soldier is standing still and has yet
    // to choose its next point when the route disappears.
    t->Destroy(routeObject.Get());
    // Twice the set pause, so the soldier has to decide where to go next without a route.
    t.Advance(6.0);
    EXPECT_FALSE(soldier.IsDead());
    // Either is right at this moment, as it may still be walking back or already be standing
    // there.
    EXPECT_TRUE(soldier.Current() == Mode::Patrol || soldier.Current() == Mode::Idle);
    // With no route and no beat it goes back to where it started and stands watch there.
    EXPECT_TRUE(t.StepUntil(
        [&] {
            return at({0, 0, 0}, 1.6f);
        },
        20.0))
        << soldier.GetTransform().Position().x << " " << soldier.GetTransform().Position().z;
}

TEST_F(SoldierTest, AFriendlySoldierFollowsThePlayerAndFightsEnemySoldiers) {
    Level({}, 100.0f);
    Player({0, 0, 0});
    vitals->blocking = true;
    TacticalAgent& ally = Soldier({2, 0, -2}, 0.0f, content::SoldierTemplates::kFriendly);
    t.Advance(1.0);
    // Puts 20 units between them in one jump, so the ally has to run after the player to get back
    // within its follow distance.
    motor->Teleport({0, 0, 20}, 0.0f);
    ASSERT_TRUE(t.StepUntil(
        [&] {
            return glm::distance(ally.GetTransform().Position(), player->transform.Position()) <
                   ally.followDistance + 0.5f;
        },
        15.0));
    EXPECT_EQ(ally.Current(), Mode::Follow);
    EXPECT_FALSE(ally.HasContact()) << "the player is no enemy of it";

    // Created only after the check above, so the ally's lack of a contact there is about the
    // player alone.
    TacticalAgent& enemy = Soldier({10, 0, 40}, 180.0f);
    enemy.standWatch = true;
    ASSERT_TRUE(t.StepUntil([&] { return ally.ContactVisible(); }, 5.0));
    EXPECT_EQ(ally.ContactObject(), &enemy.Object());
    ASSERT_TRUE(t.StepUntil([&] { return GunOf(ally).ShotsFired() > 0; }, 5.0));
}

// A soldier where the mesh does not reach (on a tall pillar here) is reported once in its
// life, however long it patrols and fights and however often it is pushed on and off the
// edge of the mesh.
TEST_F(SoldierTest, ASoldierOffTheNavigationMeshIsReportedOnce) {
    Level({{{6, 1.5f, 0}, {1.0f, 3.0f, 1.0f}}});
    t.Build([&](engine::World& w) {
        for (const glm::vec3& p : {glm::vec3(-8, 0, 8), glm::vec3(8, 0, -8)}) {
            engine::SceneObject& o = w.CreateObject("Point");
            o.transform.SetPosition(p);
            o.AddComponent<framework::PatrolPoint>();
        }
    });
    // The pillar's top is at y 3, so the soldier starts standing on it.
    TacticalAgent& soldier = Soldier({6, 3.0f, 0}, 270.0f);
    soldier.patrolRadius = 20.0f;
    Player({-6, 0, 0}, 90.0f);
    vitals->blocking = true;
    for (int push = 0; push < 16; ++push) {
        t.Advance(0.5);
        // Even pushes put the soldier on the ground at x 4 and odd ones back on the pillar, eight
        // times each. The last push is number 15, which leaves it on top for the call below.
        soldier.GetTransform().SetPosition(push % 2 ? glm::vec3(6, 3, 0) : glm::vec3(4, 0, 0));
    }
    // Setting the soldier up again while it is off the mesh must not make it report a second time.
    soldier.SpawnNPC();
    t.Advance(1.0);
    std::string lines;
    // Gathered only to show the whole log if the count is wrong.
    for (const auto& line : t.Captured().Lines()) lines += line.text + "\n";
    EXPECT_EQ(t.Captured().Count("off the navigation mesh", spdlog::level::warn), 1) << lines;
}
