/*
 * Checks which target the NPC roster proposes to a caller and which noises it lets a listener
 * hear. Agents made by the fixture join the roster in their Start, so a frame must be stepped
 * after creating them and before the first query. One test runs a table of situations through a
 * single reused player, and another compares the roster's answers with a plain scan over the same
 * agents. The remaining target tests change agents between queries without stepping, to show that
 * a query goes by their present state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "tests/framework/npc/NpcFixture.h"

using framework::NpcRoster;
using Kind = NpcRoster::Choice::Kind;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class RosterQuery : public npc_test::NpcFixture {};

// Another agent in a case, given by faction and distance; Around picks the direction from its
// place in the list.
struct Other {
    int faction;
    float distance;
    bool captive = false;
};

// One row of the table below. The rows are filled by position, so a new field or a changed order
// here shifts the meaning of each row.
struct Case {
    const char* what;
    int faction = 2;
    bool hunts = false;
    bool heard = false;
    float playerDistance = -1.0f;  // below 0: no player in the level
    framework::PlayerMotor::Stance stance = framework::PlayerMotor::Stance::Standing;
    std::vector<Other> others;
    Kind expected = Kind::None;
    // Read only when an NPC is expected; rows that expect the player or nothing leave it at -1.
    int expectedOther = -1;  // index into `others`
};

// Others stand at their distance from the caller in directions of their own, so none
// shares a position with another or with the player (who is along +x).
glm::vec3 Around(float distance, int i) {
    // Steps of 0.9 radians, counted from one so that the first agent is already off the player's
    // axis. Distance 10 and index 0 give roughly (6.2, 0, 7.8), still 10 from the origin.
    const float angle = 0.9f * static_cast<float>(i + 1);
    return {distance * std::cos(angle), 0.0f, distance * std::sin(angle)};
}

}  // namespace

TEST_F(RosterQuery, ProposesTheTargetFactionsRangesStanceHuntingAndHearingCallFor) {
    using Stance = framework::PlayerMotor::Stance;
    constexpr float kRange = 30.0f;  // crouched: 0.4 x 30 = 12; prone: 0.75 x 12 = 9
    // Limits are exclusive: a target at exactly 30 is not found. Standing, the player is noticed
    // inside 30, crouched inside 12 (13 fails, 11 passes) and prone inside 9 (9.5 fails, 8.5
    // passes), while a heard player counts as standing. Factions 1, 2 and 3 each fight the other
    // two, and faction 5 fights no NPC yet notices the player. Faction 1 ignores the player unless
    // it hunts, and hunting puts the player ahead of range, stance and nearer NPCs.
    const std::vector<Case> cases = {
        {"hostile sees the player in range",
         2,
         false,
         false,
         10.0f,
         Stance::Standing,
         {},
         Kind::Player},
        {"player out of range", 2, false, false, 35.0f, Stance::Standing, {}, Kind::None},
        {"player exactly at the range", 2, false, false, kRange, Stance::Standing, {}, Kind::None},
        {"no player in the level", 2, false, false, -1.0f, Stance::Standing, {}, Kind::None},
        {"crouched beyond the sneak range",
         2,
         false,
         false,
         13.0f,
         Stance::Crouched,
         {},
         Kind::None},
        {"crouched within the sneak range",
         2,
         false,
         false,
         11.0f,
         Stance::Crouched,
         {},
         Kind::Player},
        {"prone beyond the prone range", 2, false, false, 9.5f, Stance::Prone, {}, Kind::None},
        {"prone within the prone range", 2, false, false, 8.5f, Stance::Prone, {}, Kind::Player},
        {"heard player: prone does not hide",
         2,
         false,
         true,
         20.0f,
         Stance::Prone,
         {},
         Kind::Player},
        {"heard player: crouch does not hide",
         2,
         false,
         true,
         29.0f,
         Stance::Crouched,
         {},
         Kind::Player},
        {"friendly never proposes the player",
         1,
         false,
         false,
         5.0f,
         Stance::Standing,
         {},
         Kind::None},
        {"friendly finds a hostile NPC",
         1,
         false,
         false,
         5.0f,
         Stance::Standing,
         {{2, 10.0f}},
         Kind::Npc,
         0},
        {"friendly finds faction 3",
         1,
         false,
         false,
         -1.0f,
         Stance::Standing,
         {{1, 3.0f}, {3, 8.0f}},
         Kind::Npc,
         1},
        {"hostile: a nearer enemy NPC wins",
         2,
         false,
         false,
         10.0f,
         Stance::Standing,
         {{1, 5.0f}},
         Kind::Npc,
         0},
        {"hostile: a nearer player wins",
         2,
         false,
         false,
         10.0f,
         Stance::Standing,
         {{1, 12.0f}},
         Kind::Player},
        {"tie between player and NPC goes to the NPC",
         2,
         false,
         false,
         10.0f,
         Stance::Standing,
         {{1, 10.0f}},
         Kind::Npc,
         0},
        {"an NPC out of range is not found",
         2,
         false,
         false,
         -1.0f,
         Stance::Standing,
         {{1, 31.0f}},
         Kind::None},
        {"an NPC exactly at the range is not found",
         2,
         false,
         false,
         -1.0f,
         Stance::Standing,
         {{1, kRange}},
         Kind::None},
        {"faction 2 spares faction 2",
         2,
         false,
         false,
         -1.0f,
         Stance::Standing,
         {{2, 4.0f}, {3, 8.0f}},
         Kind::Npc,
         1},
        {"faction 3 fights all but 3",
         3,
         false,
         false,
         -1.0f,
         Stance::Standing,
         {{3, 2.0f}, {1, 6.0f}, {2, 4.0f}},
         Kind::Npc,
         2},
        {"other factions find no NPC enemies",
         5,
         false,
         false,
         -1.0f,
         Stance::Standing,
         {{1, 3.0f}, {2, 3.0f}},
         Kind::None},
        {"other factions still notice the player",
         5,
         false,
         false,
         5.0f,
         Stance::Standing,
         {{1, 3.0f}},
         Kind::Player},
        {"hunter takes the player beyond range and behind NPCs",
         2,
         true,
         false,
         100.0f,
         Stance::Prone,
         {{1, 5.0f}},
         Kind::Player},
        {"a friendly hunter takes the player too",
         1,
         true,
         false,
         50.0f,
         Stance::Standing,
         {{2, 5.0f}},
         Kind::Player},
        {"hunter without a player falls back on NPCs",
         2,
         true,
         false,
         -1.0f,
         Stance::Standing,
         {{1, 5.0f}},
         Kind::Npc,
         0},
        {"a captive is nobody's target: the player behind it is",
         2,
         false,
         false,
         20.0f,
         Stance::Standing,
         {{1, 5.0f, true}, {1, 25.0f}},
         Kind::Player},
        {"equal NPC distances: the first registered",
         2,
         false,
         false,
         -1.0f,
         Stance::Standing,
         {{1, 7.0f}, {3, 7.0f}},
         Kind::Npc,
         0},
    };

    // One player serves the whole table; each case moves it, so this starting place does not
    // matter to the results.
    Player({1000.0f, 0.0f, 0.0f});
    t.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative distance switches the player object off, which stands for a level without
        // one. The max below then merely keeps the unused position at the origin.
        player->SetActive(c.playerDistance >= 0.0f);
        player->transform.SetPosition({std::max(c.playerDistance, 0.0f), 0.0f, 0.0f});
        motor->SetStance(c.stance);
        // The caller stands at the origin, so the distances in the table are the distances the
        // roster measures.
        npc_test::TestAgent& caller = Agent({0.0f, 0.0f, 0.0f}, c.faction, "Caller");
        caller.huntPlayer = c.hunts;
        caller.heardPlayer = c.heard;
        std::vector<npc_test::TestAgent*> others;
        for (std::size_t i = 0; i < c.others.size(); ++i) {
            // Created in table order, and so addressed by the same index as the row's list when
            // the expected NPC is looked up.
            others.push_back(&Agent(Around(c.others[i].distance, static_cast<int>(i)),
                                    c.others[i].faction, "Other " + std::to_string(i)));
            others.back()->captive = c.others[i].captive;
        }
        t.Step();  // everyone registers before its first frame

        const NpcRoster::Choice choice =
            roster->FindClosestTarget(caller, caller.Position(), kRange, c.faction);
        EXPECT_EQ(choice.kind, c.expected);
        if (c.expected == Kind::Npc) {
            // Stops the test if a row expects an NPC but names none, because -1 cast to an
            // unsigned index would read far outside the vector.
            ASSERT_GE(c.expectedOther, 0);
            EXPECT_EQ(choice.npc, others[static_cast<std::size_t>(c.expectedOther)]);
            EXPECT_NEAR(choice.distance,
                        c.others[static_cast<std::size_t>(c.expectedOther)].distance, 1e-3f);
        }
        if (c.expected == Kind::Player) {
            EXPECT_EQ(choice.player, player);
        }

        // Agents left over from one case would be candidates in the next. Destroying them and
        // stepping a frame empties the roster, which the count after the loop confirms.
        t->Destroy(&caller.Object());
        for (auto* o : others) t->Destroy(&o->Object());
        motor->SetStance(framework::PlayerMotor::Stance::Standing);
        t.Step();
    }
    EXPECT_EQ(roster->Count(), 0u);
}

// Four enemies stand at 2, 3, 4 and 20 metres. Taking away the nearest by a different means each
// time must reveal the next one, so the answer shows whether the removal worked.
TEST_F(RosterQuery, UnregisteredInactiveAndDestroyedAgentsAreNeverReturned) {
    npc_test::TestAgent& caller = Agent({0, 0, 0}, 1, "Caller");
    npc_test::TestAgent& gone = Agent({2, 0, 0}, 2, "Unregistered");
    npc_test::TestAgent& hidden = Agent({3, 0, 0}, 2, "Inactive");
    npc_test::TestAgent& destroyed = Agent({4, 0, 0}, 2, "Destroyed");
    npc_test::TestAgent& far = Agent({20, 0, 0}, 2, "Far");
    t.Step();
    // The caller is registered as well, which makes five.
    ASSERT_EQ(roster->Count(), 5u);
    // Runs a fresh query on each call, so the result reflects what has just been done to the
    // agents.
    auto nearest = [&] {
        return roster->FindClosestTarget(caller, caller.Position(), 30.0f, 1).npc;
    };
    EXPECT_EQ(nearest(), &gone);

    // Only the registration goes; the object itself stays alive and active.
    roster->UnregisterNPC(gone);
    EXPECT_FALSE(roster->IsRegistered(gone));
    EXPECT_EQ(nearest(), &hidden);

    // No frame is stepped before the next query, so the roster has to look at the active state
    // while searching.
    hidden.Object().SetActive(false);
    EXPECT_EQ(nearest(), &destroyed);
    EXPECT_TRUE(roster->IsRegistered(hidden)) << "an inactive agent may come back";

    // Destruction is completed at a later step, so the object still exists during the next query
    // and has to be passed over by its state.
    t->Destroy(&destroyed.Object());
    EXPECT_EQ(nearest(), &far) << "gone from the moment it is destroyed, within the frame";
    t.Step();
    EXPECT_EQ(nearest(), &far) << "and after it is freed";
    // The caller, the inactive agent and the far one remain.
    EXPECT_EQ(roster->Count(), 3u) << "the destroyed entry is dropped";

    roster->RegisterNPC(far);
    EXPECT_EQ(roster->Count(), 3u) << "registering twice keeps one entry";
}

TEST_F(RosterQuery, AgentsCountWithTheFactionAndPlaceTheyHaveAtTheQuery) {
    npc_test::TestAgent& caller = Agent({0, 0, 0}, 1, "Caller");
    npc_test::TestAgent& near = Agent({3, 0, 0}, 2, "Near");
    npc_test::TestAgent& far = Agent({10, 0, 0}, 2, "Far");
    t.Step();
    auto nearest = [&] {
        return roster->FindClosestTarget(caller, caller.Position(), 30.0f, 1).npc;
    };
    // Has to run before the changes below: this query makes the roster sort the agents by place,
    // and the rest of the test shows that the sorted data does not outlive the facts.
    ASSERT_EQ(nearest(), &near);

    // Changes later in the same frame, after the query above has binned everyone.
    near.factionNum = 1;
    EXPECT_EQ(nearest(), &far) << "an agent that changed sides is no longer an enemy";
    near.factionNum = 2;
    // The agent moves from 3 to 20 metres, so the one at 10 becomes the nearest. Trusting the
    // place it was sorted under would still return the moved agent.
    near.GetTransform().SetPosition({20, 0, 0});
    const framework::NpcRoster::Choice choice =
        roster->FindClosestTarget(caller, caller.Position(), 30.0f, 1);
    EXPECT_EQ(choice.npc, &far) << "an agent that moved away is measured where it stands";
    EXPECT_NEAR(choice.distance, 10.0f, 1e-4f);
    // At 40 metres this agent is beyond the range of 30, which leaves the other at 20.
    far.GetTransform().SetPosition({40, 0, 0});
    EXPECT_EQ(nearest(), &near) << "and one that moved out of range is not found";
}

TEST_F(RosterQuery, TheGridFindsWhatAScanOfTheWholeListFinds) {
    // 200 agents of three factions over a 200 x 200 m square, some in tight clumps.
    std::mt19937 rng(11);
    // The seed is fixed, but the standard leaves the distribution's algorithm to the library, so
    // positions may differ between platforms. The expected answer is computed from the same
    // positions, so the comparison holds either way.
    std::uniform_real_distribution<float> coord(-100.0f, 100.0f);
    std::vector<npc_test::TestAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        glm::vec3 p(coord(rng), 0.0f, coord(rng));
        // Takes 60 of the 200 agents and puts them on 21 spots half a metre apart. Agents 0, 70
        // and 140 share one spot and have factions 1, 2 and 3, so there are enemies at distance
        // zero and exact ties. The random point is drawn first in either case, which keeps the
        // sequence the same for the others.
        if (i % 10 < 3) p = glm::vec3(20.0f + (i % 7) * 0.5f, 0.0f, -30.0f + (i % 5) * 0.5f);
        agents.push_back(&Agent(p, 1 + i % 3, "A" + std::to_string(i)));
    }
    t.Step();
    // From a few metres up to more than the square's diagonal of about 283, so searches run from a
    // small neighbourhood to the whole field.
    for (const float range : {5.0f, 18.0f, 40.0f, 180.0f, 2048.0f}) {
        // Every seventh agent asks, 29 in all. As 7 leaves a remainder of 1 when divided by 3, the
        // callers rotate through the three factions.
        for (int c = 0; c < 200; c += 7) {
            const npc_test::TestAgent& caller = *agents[static_cast<std::size_t>(c)];
            const glm::vec3 at = caller.Position();
            const npc_test::TestAgent* expected = nullptr;
            float best = std::numeric_limits<float>::infinity();
            for (const npc_test::TestAgent* a : agents) {
                if (a == &caller || !NpcRoster::AreEnemies(caller.factionNum, a->factionNum))
                    continue;
                const float d = glm::distance(at, a->Position());
                // Both comparisons are strict: an agent exactly at the range is left out, and of
                // two equally near the earlier in the list is kept. The roster must settle ties
                // the same way for the pointers to match.
                if (d < range && d < best) {
                    best = d;
                    expected = a;
                }
            }
            const NpcRoster::Choice choice =
                roster->FindClosestTarget(caller, at, range, caller.factionNum);
            // When no enemy is in range the expected pointer stays null, so the roster must return
            // a null NPC too. There is no player here to be proposed instead.
            EXPECT_EQ(choice.npc, expected) << "range " << range << " caller " << c;
        }
    }
}

TEST_F(RosterQuery, NoisesAreHeardWithinBothTheirReachAndTheListenersRange) {
    t.Step();
    roster->ReportNoise({0, 0, 0}, 50.0f, true);
    // 30 metres is inside both the noise's reach of 50 and the listener's range of 40. The last
    // argument is the time of the listener's previous check, and -1 lies before the noise.
    EXPECT_TRUE(roster->LatestNoiseHeard({30, 0, 0}, 40.0f, -1.0));
    EXPECT_FALSE(roster->LatestNoiseHeard({45, 0, 0}, 40.0f, -1.0))
        << "beyond the listener's range";
    EXPECT_FALSE(roster->LatestNoiseHeard({30, 0, 0}, 25.0f, -1.0));
    // The listener's range of 80 would cover 55 metres, but the noise carries only 50.
    EXPECT_FALSE(roster->LatestNoiseHeard({55, 0, 0}, 80.0f, -1.0)) << "beyond the noise's reach";
    // No frame has passed since the report, so the noise and the check have the same time; a noise
    // must be strictly later to count.
    EXPECT_FALSE(roster->LatestNoiseHeard({30, 0, 0}, 40.0f, t->clock.GameTime()))
        << "a noise older than the listener's last check is not news";
}
