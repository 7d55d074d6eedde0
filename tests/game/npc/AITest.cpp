/*
 * Drives the AI component against the real player rig and checks what it perceives, which routine
 * it starts, how it moves and when it fires. Most tests call Yard, then Spawn, then Agent, because
 * an agent needs the navigation mesh when it is dispatched. The spawned field splits the tests:
 * those that set it get an agent without routines and call CanSeeTarget or PickNextWaypoint by
 * hand, the others let the routines run and wait for a result. Game time matters throughout, since
 * perception depends on how long ago a hit, a shot or an arrival took place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/npc/SoldierTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/NpcSpawnPoint.h"
#include "framework/npc/NpcVitals.h"
#include "framework/npc/PatrolRoute.h"
#include "framework/npc/TacticalAgent.h"
#include "game/hooks/GameHooks.h"
#include "game/npc/AI.h"
#include "tests/framework/PlayerRange.h"

using game::AI;

namespace {

constexpr int kNpcLayer = 13;

// The states get no transitions, because the tests read the AnimState integer the agent writes and
// not the state that plays: 0 is standing, 1 walking, 2 running.
std::shared_ptr<const engine::AnimatorController> AgentController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddInt("AnimState").AddTrigger("Attack");
    c->AddState("Idle", 1.0f).AddState("Walk", 1.0f).AddState("Run", 1.0f);
    c->AddState("Attack", 0.4f, false);
    return c;
}

// The real player rig on a walled yard with a navigation mesh, the NPC roster and the
// game's hooks (the use action reaches CommandNPC through them).
class AgentTest : public framework_test::PlayerRange {
protected:
    struct Wall {
        glm::vec3 centre, size;
    };

    // The fixed seed gives each test the same random sequence. Hooks and soldier templates are
    // registered before a test builds anything, so that Instantiate can find kSoldier and the use
    // action can reach an agent.
    AgentTest() {
        t->random.Seed(11);
        game::GameHooks::Register(t.GetWorld());
        content::SoldierTemplates::Register(t.GetWorld());
    }

    // The ground is 1 unit thick and centred at y = -0.5, so its top lies at y = 0, the height of
    // the feet positions used in the tests. It reaches 35 units each way from the origin. The
    // walls are children of the level object that carries the navigation surface.
    void Yard(const std::vector<Wall>& walls = {}) {
        t.Build([&](engine::World& w) {
            engine::SceneObject& level = w.CreateObject("Level");
            Block(w, "Ground", {0.0f, -0.5f, 0.0f}, {70.0f, 1.0f, 70.0f}, &level);
            int i = 0;
            for (const Wall& wall : walls)
                Block(w, "Wall " + std::to_string(++i), wall.centre, wall.size, &level);
            level.AddComponent<engine::NavMeshSurface>();
            roster = &w.CreateObject(framework::NpcRoster::kObjectName)
                          .AddComponent<framework::NpcRoster>();
        });
    }

    // An agent with a body, a model with an animator, health and (when armed) a gun;
    // `configure` sets its fields before it enables.
    AI& Agent(glm::vec3 feet, float yaw, const std::function<void(AI&)>& configure = {},
              bool armed = true) {
        // Set inside the build callback and returned after it, when the agent has been enabled
        // and, unless spawned was set, dispatched. The world owns the agent, so the reference is
        // good only until the agent is destroyed.
        AI* made = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& root = Place(w, "Agent", feet, nullptr, kNpcLayer);
            root.transform.SetEulerAngles({0.0f, yaw, 0.0f});
            auto& body = root.AddComponent<engine::CapsuleCollider>();
            body.radius = 0.35f;
            body.height = 1.8f;
            // Half the height of 1.8, which puts the bottom of the capsule at the feet.
            body.center = {0.0f, 0.9f, 0.0f};
            engine::SceneObject& model = w.CreateObject("Model", &root);
            model.AddComponent<engine::Animator>().controller = AgentController();
            auto& nav = root.AddComponent<engine::NavAgent>();
            nav.radius = 0.35f;
            nav.height = 1.8f;
            root.AddComponent<framework::NpcVitals>();
            if (armed) {
                auto& gun = root.AddComponent<framework::NpcGun>();
                gun.aimError = 0.0f;
                gun.owner = &root;
                engine::SceneObject& muzzle = w.CreateObject("Muzzle", &root);
                // Half a unit ahead is beyond the capsule's radius of 0.35, so a shot starts
                // outside the shooter's own body.
                muzzle.transform.SetLocalPosition({0.0f, 1.5f, 0.5f});
                gun.muzzle = &muzzle;
            }
            made = &root.AddComponent<AI>();
            made->eyeHeight = 1.6f;
            made->objectWithAnims = &model;
            // Runs last so that a test can override what was set above; one of them clears
            // objectWithAnims this way.
            if (configure) configure(*made);
        });
        return *made;
    }

    static int AnimState(const AI& ai) { return ai.AnimatorComponent->GetInteger("AnimState"); }
    static float Flat(glm::vec3 a, glm::vec3 b) {
        // Height is left out, so arrival is judged on the ground plane alone.
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    void PutPlayer(glm::vec3 feet, float yaw = 0.0f) {
        // Motor and look take the same yaw, so that body and view agree when the two steps run.
        motor->Teleport(feet, yaw);
        look->SetYawPitch(yaw, 0.0f);
        t.Step(2);
    }

    // Filled in by Yard; stays null in a test that does not call it.
    framework::NpcRoster* roster = nullptr;
};

}  // namespace

// --- perception ---

TEST_F(AgentTest, SightIsATableOfWhereThePlayerStandsAndWhatTheAgentKnows) {
    // The wall spans x from -3 to 3 at z = 30, between the agent at z = 20 and the last case's
    // player at z = 34.
    Yard({{{0.0f, 1.5f, 30.0f}, {6.0f, 3.0f, 0.5f}}});
    Spawn();
    // A hostile agent with no routines (spawned: nobody dispatches it), looking along +z.
    AI& ai = Agent({0.0f, 0.0f, 20.0f}, 0.0f, [](AI& a) {
        a.factionNum = 2;
        a.spawned = true;
    });
    // Moves the clock beyond the blind first second that the end of this test brings back on
    // purpose.
    t.Advance(1.5);
    struct Case {
        const char* what;
        glm::vec3 feet;
        bool sprint = false;
        bool hitRecently = false;
        bool visible = false;
        bool behind = false;
        // Expected in each case where the player goes unseen, also when he is merely behind or too
        // far away, so sightBlocked alone does not prove that something stands in between.
        bool blocked = false;
    };
    const Case cases[] = {
        {"in front", {0.0f, 0.0f, 27.0f}, false, false, true, false, false},
        {"at an angle in front", {6.0f, 0.0f, 26.0f}, false, false, true, false, false},
        {"straight behind", {0.0f, 0.0f, 12.0f}, false, false, false, true, true},
        {"behind, sprinting", {0.0f, 0.0f, 12.0f}, true, false, true, false, false},
        {"behind, just after hitting it", {0.0f, 0.0f, 12.0f}, false, true, true, false, false},
        {"beside it counts as in front", {10.0f, 0.0f, 20.0f}, false, false, true, false, false},
        {"beyond the range", {3.0f, 0.0f, -12.0f}, true, false, false, false, true},
        {"behind the wall", {0.0f, 0.0f, 34.0f}, false, false, false, false, true},
    };
    // The case beyond the range is sqrt(3*3 + 32*32), about 32.1 units, away. The player sprints
    // there so that being behind the agent cannot be the reason he goes unseen: sprinting 8 units
    // behind it, he is seen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutPlayer(c.feet);
        // The agent keeps these fields between calls, so they are set again for each case and
        // nothing left by the last row decides this one.
        ai.target = player;
        ai.targetEyeHeight = 0.45f;
        ai.playerIsBehind = false;
        // Three seconds after a hit the agent still looks all round. The value -16 puts the last
        // hit before the clock's start, too long ago to matter.
        ai.attackedTime = c.hitRecently ? t->clock.GameTime() - 3.0 : -16.0;
        // Set after PutPlayer and right before the look, so that no step runs in between and
        // changes it.
        motor->sprinting = c.sprint;
        ai.CanSeeTarget();
        EXPECT_EQ(ai.targetVisible, c.visible);
        EXPECT_EQ(ai.playerIsBehind, c.behind);
        EXPECT_EQ(ai.sightBlocked, c.blocked);
    }

    // During the first second after a dispatch nothing is perceived, not even in plain view.
    PutPlayer({0.0f, 0.0f, 27.0f});
    ai.targetVisible = false;
    // No time has passed since this dispatch, while the player stands 7 units ahead, where the
    // first case saw him.
    ai.spawnTime = t->clock.GameTime();
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
}

// The player stands behind the agent at z = 20 - distance, so 20 gives z = 0 and 32 gives z = -12,
// and only hearing can reveal him. Being heard also makes him the target.
TEST_F(AgentTest, TheAgentHearsUnsilencedFireInRangeExceptJustAfterThePlayerArrived) {
    Yard();
    Spawn();
    AI& ai = Agent({0.0f, 0.0f, 20.0f}, 0.0f, [](AI& a) {
        a.factionNum = 2;
        a.spawned = true;
    });
    t.Advance(3.0);  // the rig's own arrival is long past
    framework::WeaponHandler* gun = set->CurrentWeaponHandler();
    ASSERT_NE(gun, nullptr);
    struct Case {
        const char* what;
        float distance;
        bool silenced;
        bool justArrived;
        bool heard;
    };
    const Case cases[] = {
        {"a shot at 20 m", 20.0f, false, false, true},
        {"a silenced shot", 20.0f, true, false, false},
        {"beyond the listening range", 32.0f, false, false, false},
        {"within 2.5 s of the player's arrival", 20.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutPlayer({0.0f, 0.0f, 20.0f - c.distance}, 180.0f);  // behind it: no sight
        // PutPlayer teleports him, and a teleport counts as an arrival, so the time is moved back
        // 10 s except in the case that wants a fresh one.
        if (!c.justArrived) motor->lastDropTime = t->clock.GameTime() - 10.0;
        ai.target.Reset();
        ai.heardPlayer = false;
        ai.targetVisible = true;  // a sight test would clear it; hearing returns before one
        gun->silenced = c.silenced;
        // The agent goes by the time a shot started, so writing that time is enough and no round
        // has to be fired.
        gun->shotStartTime = t->clock.GameTime();
        ai.CanSeeTarget();
        EXPECT_EQ(ai.heardPlayer, c.heard);
        EXPECT_EQ(ai.target.Get() == player, c.heard);
        if (c.heard) {
            EXPECT_TRUE(ai.targetVisible) << "no sight test on the call that hears";
        }
    }
}

// Friend, player and soldier stand on one line at z = 0, 10 and 20, so the look at the soldier
// passes through the player until he is moved 5 units aside.
TEST_F(AgentTest, AFriendlyAgentNeverTargetsThePlayerAndCannotSeeAnEnemyThroughHim) {
    Yard();
    Spawn({0.0f, 0.0f, 10.0f}, true, 1);
    AI& friendly = Agent({0.0f, 0.0f, 0.0f}, 0.0f, [](AI& a) { a.spawned = true; });
    framework::TacticalAgent& enemy = *t->Instantiate(content::SoldierTemplates::kSoldier,
                                                      {0.0f, 0.0f, 20.0f}, glm::quat(1, 0, 0, 0))
                                           ->GetComponent<framework::TacticalAgent>();
    // With its behaviour stopped the soldier stays in place, which keeps the three in line.
    enemy.StopBehaviour();
    t.Advance(1.5);
    // The player shoots right beside it: a friend hears nothing to turn on.
    set->CurrentWeaponHandler()->shotStartTime = t->clock.GameTime();
    friendly.CanSeeTarget();
    EXPECT_FALSE(friendly.heardPlayer);
    EXPECT_FALSE(friendly.target);

    // The soldier as its target, the player between them.
    friendly.TargetAIComponent = &enemy;
    friendly.target = &enemy.Object();
    friendly.targetEyeHeight = enemy.eyeHeight;
    friendly.CanSeeTarget();
    EXPECT_FALSE(friendly.targetVisible);
    EXPECT_TRUE(friendly.sightBlocked);
    PutPlayer({5.0f, 0.0f, 10.0f});
    friendly.CanSeeTarget();
    EXPECT_TRUE(friendly.targetVisible) << "with the player out of the way";
}

// The target's object and its component are held in separate handles, and the first look after the
// death must clear both together with targetVisible. Both agents are marked spawned, so no routine
// looks in between.
TEST_F(AgentTest, ADeadTargetIsDroppedOnTheNextLook) {
    Yard();
    Spawn({0.0f, 0.0f, -20.0f});
    AI& hostile = Agent({0.0f, 0.0f, 0.0f}, 0.0f, [](AI& a) {
        a.factionNum = 2;
        a.spawned = true;
    });
    AI& victim = Agent(
        {0.0f, 0.0f, 8.0f}, 180.0f, [](AI& a) { a.spawned = true; }, false);
    t.Advance(1.5);
    hostile.TargetAIComponent = &victim;
    hostile.target = &victim.Object();
    hostile.targetEyeHeight = victim.eyeHeight;
    hostile.CanSeeTarget();
    EXPECT_TRUE(hostile.targetVisible);
    victim.NpcVitalsComponent->Damage(1000.0f);
    hostile.CanSeeTarget();
    EXPECT_FALSE(hostile.target);
    EXPECT_FALSE(hostile.TargetAIComponent);
    EXPECT_FALSE(hostile.targetVisible);
}

// --- dispatch and movement ---

TEST_F(AgentTest, SpawnNPCStartsTheModeItsFieldsChoose) {
    Yard();
    Spawn({0.0f, 0.0f, -25.0f});
    engine::SceneObject* route = nullptr;
    t.Build([&](engine::World& w) {
        route = &w.CreateObject("Route");
        for (float x : {-6.0f, 6.0f}) Place(w, "Waypoint", {x, 0.0f, 10.0f}, route);
        route->AddComponent<framework::PatrolRoute>();
    });
    struct Case {
        const char* what;
        bool hunt;
        bool withRoute;
        // Counted from 1: the route has two waypoints, so 2 is the last that exists, and 5 makes
        // the agent fall back to standing watch.
        int firstWaypoint;
        bool standWatch;
        const char* mode;
        int faction;
    };
    const Case cases[] = {
        {"no route: a watcher", false, false, 1, false, "StandWatch", 1},
        {"a route: a patroller", false, true, 2, false, "Patrol", 1},
        {"a route but told to stand watch", false, true, 1, true, "StandWatch", 1},
        {"a route without that waypoint", false, true, 5, false, "StandWatch", 1},
        {"a hunter, whatever else", true, true, 1, false, "AttackTarget", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Here spawned is left unset, so the agent is dispatched as it enables and its routines
        // can be checked as soon as Agent returns.
        AI& ai = Agent({0.0f, 0.0f, 0.0f}, 0.0f, [&](AI& a) {
            a.huntPlayer = c.hunt;
            a.standWatch = c.standWatch;
            a.firstWaypoint = c.firstWaypoint;
            if (c.withRoute) a.patrolRoute = route->GetComponent<framework::PatrolRoute>();
        });
        for (const char* mode : {"StandWatch", "Patrol", "AttackTarget"})
            EXPECT_EQ(ai.IsRoutineRunning(mode), std::string(mode) == c.mode) << mode;
        EXPECT_TRUE(ai.IsRoutineRunning("PlayFootSteps"));
        EXPECT_TRUE(ai.IsRoutineRunning("UpdateModelYaw")) << "its model is a child";
        // The hunter is given huntPlayer but no faction. Its dispatch changes the default 1 to 2
        // and takes the player as target without a look.
        EXPECT_EQ(ai.factionNum, c.faction);
        if (c.hunt) {
            EXPECT_EQ(ai.target.Get(), player);
        }
        t->Destroy(&ai.Object());
        t.Step();
    }

    // A spawn point's second dispatch replaces the first one's routines; a model that is
    // the agent itself needs no yaw routine.
    AI& own = Agent({0.0f, 0.0f, 0.0f}, 0.0f, [](AI& a) { a.objectWithAnims.Reset(); });
    EXPECT_FALSE(own.IsRoutineRunning("UpdateModelYaw"));
    own.patrolRoute = route->GetComponent<framework::PatrolRoute>();
    own.SpawnNPC();
    EXPECT_FALSE(own.IsRoutineRunning("StandWatch"));
    EXPECT_TRUE(own.IsRoutineRunning("Patrol"));
}

TEST_F(AgentTest, AnAgentOffTheNavigationMeshSaysSoAndDoesNothing) {
    Spawn();  // no mesh at all
    AI& ai = Agent({0.0f, 0.0f, 5.0f}, 0.0f);
    // The message must come once, and not even the footsteps may start, which run in each mode of
    // the test above.
    EXPECT_EQ(t.Captured().Count("NPC can't find Navmesh"), 1);
    EXPECT_FALSE(ai.IsRoutineRunning("StandWatch"));
    EXPECT_FALSE(ai.IsRoutineRunning("PlayFootSteps"));
}

// The agent remembers its direction between calls, so each case makes a new one, and spawned keeps
// a patrol of its own from asking for waypoints in between. With three waypoints the walk turns at
// index 2 and again at 0, without naming an end twice in a row.
TEST_F(AgentTest, PickNextWaypointWalksARouteBackAndForth) {
    struct Case {
        int waypoints;
        std::vector<int> walk;  // indices of the waypoints in turn, from the first
    };
    const Case cases[] = {{3, {0, 1, 2, 1, 0, 1, 2}}, {2, {0, 1, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waypoints);
        framework::PatrolRoute* route = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& root = w.CreateObject("Route");
            for (int i = 0; i < c.waypoints; ++i)
                Place(w, "Waypoint", {static_cast<float>(i), 0.0f, 0.0f}, &root);
            route = &root.AddComponent<framework::PatrolRoute>();
        });
        AI& ai = Agent({0.0f, 0.0f, 0.0f}, 0.0f, [&](AI& a) {
            a.spawned = true;
            a.patrolRoute = route;
        });
        int at = c.walk.front();
        for (std::size_t step = 1; step < c.walk.size(); ++step) {
            // The answer is a waypoint, so it is turned back into an index, which becomes the
            // starting point of the next call.
            at = route->IndexOf(ai.PickNextWaypoint(at));
            EXPECT_EQ(at, c.walk[step]) << "step " << step;
        }
    }
}

// The agent starts 6 units short of A, and A to B and B to C are 10 units each, 26 in all. At a
// speed of 3 that takes about 9 s, well inside the limit of 40 s.
TEST_F(AgentTest, APatrolOnceEndsAtItsLastWaypointWhereTheAgentStandsWatch) {
    Yard();
    Spawn({0.0f, 0.0f, -25.0f});
    engine::SceneObject* route = nullptr;
    t.Build([&](engine::World& w) {
        route = &w.CreateObject("Route");
        Place(w, "A", {-8.0f, 0.0f, 6.0f}, route);
        Place(w, "B", {0.0f, 0.0f, 12.0f}, route);
        Place(w, "C", {8.0f, 0.0f, 6.0f}, route);
        route->AddComponent<framework::PatrolRoute>();
    });
    AI& ai = Agent({-8.0f, 0.0f, 0.0f}, 0.0f, [&](AI& a) {
        a.patrolRoute = route->GetComponent<framework::PatrolRoute>();
        a.patrolOnce = true;
        a.walkSpeed = 3.0f;
    });
    ASSERT_TRUE(ai.IsRoutineRunning("Patrol"));
    ASSERT_TRUE(t.StepUntil([&] { return ai.IsRoutineRunning("StandWatch"); }, 40.0));
    const glm::vec3 c = route->FindChild("C")->transform.Position();
    EXPECT_LT(Flat(ai.Position(), c), ai.pickNextDestDist);
    // This is the waypoint itself, not the spot within pickNextDestDist of it where the agent came
    // to a halt.
    EXPECT_EQ(ai.startPosition, c);
    t.Advance(3.0);
    EXPECT_LT(Flat(ai.Position(), c), ai.pickNextDestDist) << "it stays there";
    EXPECT_EQ(AnimState(ai), 0);
}

// The goal is sqrt(12*12 + 10*10), about 15.6 units, away: roughly 3 s at the run speed of 5 and 8
// s at the walk speed of 2. One second after the order both are still under way, and 20 s is
// enough for either.
TEST_F(AgentTest, AnOrderedAgentRunsOrWalksToItsPositionAndStopsThere) {
    Yard();
    Spawn({0.0f, 0.0f, -25.0f});
    for (bool run : {true, false}) {
        SCOPED_TRACE(run ? "run" : "walk");
        AI& ai = Agent({0.0f, 0.0f, 0.0f}, 0.0f, [](AI& a) {
            a.runSpeed = 5.0f;
            a.walkSpeed = 2.0f;
        });
        t.Advance(0.5);
        const glm::vec3 goal(12.0f, 0.0f, 10.0f);
        ai.GoToPosition(goal, run);
        EXPECT_TRUE(ai.cancelRotate);
        t.Advance(1.0);
        EXPECT_EQ(AnimState(ai), run ? 2 : 1);
        EXPECT_FLOAT_EQ(ai.agent->speed, run ? 5.0f : 2.0f);
        ASSERT_TRUE(
            t.StepUntil([&] { return Flat(ai.Position(), goal) < ai.pickNextDestDist; }, 20.0));
        t.Advance(1.0);
        EXPECT_EQ(AnimState(ai), 0) << "it stands at the position";
        EXPECT_FLOAT_EQ(ai.stepInterval, -1.0f);
        EXPECT_TRUE(ai.agent->IsStopped());
        t->Destroy(&ai.Object());
        t.Step();
    }
}

TEST_F(AgentTest, UsingAFriendMakesItFollowAtARunThenAWalkAndUsingItAgainMakesItStay) {
    Yard();
    Spawn({0.0f, 0.0f, 0.0f});
    AI& ai = Agent(
        {0.0f, 0.0f, 2.0f}, 180.0f,
        [](AI& a) {
            a.followOnUse = true;
            a.runSpeed = 5.0f;
            a.walkSpeed = 2.5f;
        },
        false);
    t.Advance(1.0);
    Hold("Use");
    EXPECT_TRUE(ai.followPlayer);
    Hold("Use");  // within half a second of the first: the same command
    EXPECT_TRUE(ai.followPlayer);

    // About 16 units from the agent, far enough that it runs; once it has closed in, it must stop
    // near him and not push on to his exact position.
    PutPlayer({0.0f, 0.0f, -14.0f});
    t.Advance(1.0);
    EXPECT_EQ(AnimState(ai), 2) << "far behind: it runs";
    ASSERT_TRUE(t.StepUntil([&] { return Flat(ai.Position(), Feet()) < 4.0f; }, 10.0));
    t.Advance(3.0);
    EXPECT_LT(Flat(ai.Position(), Feet()), 2.0f * ai.pickNextDestDist);
    EXPECT_EQ(AnimState(ai), 0) << "caught up: it stands";

    // Face it and use it again: it stays where it is while the player walks off.
    const glm::vec3 at = ai.Position();
    const glm::vec3 to = at - Feet();
    // Yaw 0 looks along +z, so x comes first: an agent straight along +x gives atan2(1, 0), which
    // is 90 degrees.
    PutPlayer(Feet(), glm::degrees(std::atan2(to.x, to.z)));
    t.Advance(0.6);
    Hold("Use");
    EXPECT_FALSE(ai.followPlayer);
    PutPlayer({15.0f, 0.0f, 10.0f});
    t.Advance(4.0);
    EXPECT_LT(Flat(ai.Position(), at), 1.0f);
    EXPECT_EQ(AnimState(ai), 0);
}

// The places are those of the follow test, where the use reaches the agent, but followOnUse is
// left at its default.
TEST_F(AgentTest, ABystanderWithoutFollowOnUseIgnoresTheUse) {
    Yard();
    Spawn({0.0f, 0.0f, 0.0f});
    AI& ai = Agent({0.0f, 0.0f, 2.0f}, 180.0f, {}, false);
    t.Advance(1.0);
    Hold("Use");
    EXPECT_FALSE(ai.followPlayer);
}

// --- fighting ---

TEST_F(AgentTest, AHostileAgentTurnsToThePlayerAndFiresOnlyInsideShootRange) {
    Yard();
    Spawn({0.0f, 0.0f, 0.0f});
    // Keeps the agent's fire from killing the player while the test waits.
    vitals->blocking = true;
    for (bool atTheEdge : {false, true}) {
        SCOPED_TRACE(atTheEdge ? "exactly at shootRange" : "10 m away");
        // Its back to the player, but just hit: it sees all round, and turns.
        AI& ai = Agent({10.0f, 0.0f, 0.0f}, 90.0f, [](AI& a) { a.factionNum = 2; });
        t.Advance(1.5);
        ai.attackedTime = t->clock.GameTime();
        // Makes the range equal to the exact distance. No shot may follow, so the agent has to be
        // strictly inside shootRange to fire.
        if (atTheEdge) ai.shootRange = glm::distance(ai.Position(), Feet());
        ASSERT_TRUE(t.StepUntil([&] { return ai.targetVisible; }, 5.0));
        t.Advance(3.0);
        // It started out looking along +x, away from the player. A forward x below -0.95 means it
        // has turned to within about 18 degrees of him.
        EXPECT_LT(ai.GetTransform().Forward().x, -0.95f) << "it faces the player";
        EXPECT_EQ(ai.NpcGunComponent->ShotsFired() > 0, !atTheEdge);
        EXPECT_LT(Flat(ai.Position(), {10.0f, 0.0f, 0.0f}), 0.5f) << "it stood to turn";
        t->Destroy(&ai.Object());
        t.Step(2);
    }
}

// No target is handed over: the agent is dispatched, stands watch and has to find the soldier 10
// units ahead by itself. The player is placed far off, out of the line of fire.
TEST_F(AgentTest, AFriendlyAgentShootsAnEnemySoldierItSees) {
    Yard();
    Spawn({-20.0f, 0.0f, -20.0f});
    AI& friendly = Agent({0.0f, 0.0f, 0.0f}, 0.0f);
    framework::TacticalAgent& enemy = *t->Instantiate(content::SoldierTemplates::kSoldier,
                                                      {0.0f, 0.0f, 10.0f}, glm::quat(1, 0, 0, 0))
                                           ->GetComponent<framework::TacticalAgent>();
    enemy.StopBehaviour();
    // Read before the friend has had time to fire; it is compared after more than two shots and
    // another second, which gives hits time to land.
    const float health = enemy.health;
    ASSERT_TRUE(t.StepUntil([&] { return friendly.NpcGunComponent->ShotsFired() > 2; }, 10.0));
    EXPECT_EQ(friendly.TargetAIComponent.Get(), &enemy);
    t.Advance(1.0);
    EXPECT_LT(enemy.health, health);
}
