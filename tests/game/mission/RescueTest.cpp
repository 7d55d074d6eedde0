/*
 * Plays hostage rescues from the first freed hostage to the clear or failed menu, on small maps
 * drawn as text. A Rescue parses its map, puts it in place of a level, plays the mission and
 * gathers the move triggers. A test then teleports the player beside a hostage, lets frames pass
 * and reads the outcome from the static counters in Constants, the HUD texts and the menus.
 * Hostages and triggers are destroyed at their goal, so handles and positions needed later have to
 * be taken before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/levels/LevelMap.h"
#include "content/missions/MissionTemplates.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/SettingsStore.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/NpcVitals.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/MinimapMarker.h"
#include "game/core/Constants.h"
#include "game/mission/MoveTrigger.h"
#include "game/npc/AI.h"
#include "tests/game/support/GameSession.h"

using game::AI;
using game::Constants;
using game::MoveTrigger;
using game_test::GameSession;

namespace {

// Five guards shut in a room of their own, so only the rescue decides the mission.
constexpr const char* kGuards =
    "#########\n"
    "#SSSSS..#\n"
    "#########\n";

// Mission 6 (chapter 2) played on a map of the test's own, built by the missions' own kit;
// the player cannot be hurt.
struct Rescue {
    GameSession game;
    std::vector<MoveTrigger*> triggers;  // in the level's order

    // The template has to be registered before PlayMission, which builds the level from it. The
    // map goes into a shared pointer that the lambda holds by value, because the builder is used
    // after the local `map` has been moved from and may outlive this constructor. The guard room
    // is appended below the test's own rows.
    explicit Rescue(const std::string& grid) {
        std::string error;
        auto map = content::LevelMap::Parse(
            "name Test Yard\nlegend K hostage a\nmap\n" + grid + kGuards + "end\n", "rescue.map",
            error);
        EXPECT_TRUE(map) << error;
        auto shared = std::make_shared<const content::LevelMap>(std::move(*map));
        game.World().templates.Register(
            "Levels/Mission06", [shared](engine::World & w, engine::SceneObject * parent) -> auto& {
                return content::MissionTemplates::BuildLevel(w, parent, *shared);
            });
        game.Store().SetInt("UnlockedLevels", 19);
        game.PlayMission(6);
        game.World().FindObjectOfType<framework::PlayerVitals>()->blocking = true;
        // True takes in inactive objects as well. Without it the later trigger of a chain, which
        // starts switched off, would be left out and HostageOf(1) would index past the end.
        triggers = game.World().FindObjectsOfType<MoveTrigger>(true);
    }
    // The index must be below triggers.size() and the trigger must still exist, since these raw
    // pointers do not clear themselves when a rescued hostage leaves.
    AI& HostageOf(int trigger) { return *triggers[static_cast<std::size_t>(trigger)]->npcToMove; }
    // The player's feet this far from a hostage, toward the south.
    void StandBy(glm::vec3 spot) {
        auto* motor = game.World().FindObjectOfType<framework::PlayerMotor>();
        motor->Teleport(spot, 0.0f);
        game.Frames(6);
    }
    glm::vec3 At(int trigger) { return HostageOf(trigger).Position() + glm::vec3(0, 0, -1.0f); }
};

}  // namespace

// The map's legend puts the K hostages in one chain, so only the first trigger starts active. They
// are visited in the wrong order first, then in the right one.
TEST(Rescue, AChainArmsItsTriggersOneAfterAnotherAndEachRescueCountsOnce) {
    Rescue r(
        "##############\n"
        "#P...........#\n"
        "#............#\n"
        "#..K.....K..G#\n"
        "#............#\n");
    ASSERT_EQ(r.triggers.size(), 2u);
    EXPECT_EQ(Constants::hostagesLeft, 2);
    EXPECT_EQ(Constants::enemiesLeft, 5);
    MoveTrigger& first = *r.triggers[0];
    MoveTrigger& second = *r.triggers[1];
    // Handles turn false once their object is destroyed, which lets the end of the test ask
    // whether both hostages have left.
    const engine::Handle<engine::SceneObject> a = &r.HostageOf(0).Object();
    const engine::Handle<engine::SceneObject> b = &r.HostageOf(1).Object();
    EXPECT_TRUE(first.Object().ActiveSelf());
    EXPECT_FALSE(second.Object().ActiveSelf()) << "it waits for the one before";
    EXPECT_EQ(first.nextMoveTrigger.Get(), &second);
    for (MoveTrigger* t : r.triggers) {
        EXPECT_TRUE(t->npcToMove->leadPlayer);
        EXPECT_FALSE(t->npcToMove->followOnUse) << "the trigger leads it, not the use";
    }

    // The second hostage first: its trigger is not armed yet.
    r.StandBy(r.At(1));
    EXPECT_FALSE(second.moved);
    EXPECT_EQ(Constants::hostagesLeft, 2);

    r.StandBy(r.At(0));
    EXPECT_TRUE(first.moved);
    EXPECT_TRUE(r.HostageOf(0).followed);
    EXPECT_FALSE(r.HostageOf(0).captive);
    EXPECT_EQ(Constants::hostagesLeft, 1);
    // A rescue takes 102 from the enemy count: 5 - 102 = -97, so the objective is met although no
    // guard was killed.
    EXPECT_EQ(Constants::enemiesLeft, 5 - 102);
    EXPECT_TRUE(Constants::allEnemiesDead) << "a rescue meets the enemy objective";
    EXPECT_FALSE(Constants::allHostagesSaved);
    EXPECT_TRUE(second.Object().ActiveSelf());
    r.game.Seconds(1.0);  // staying in it counts nothing more
    EXPECT_EQ(Constants::hostagesLeft, 1);
    EXPECT_EQ(r.game.T().Captured().Count("OBjective Hostages Complete"), 0);

    r.StandBy(r.At(1));
    ASSERT_TRUE(b) << "still on its way";
    EXPECT_TRUE(second.moved);
    EXPECT_EQ(Constants::hostagesLeft, 0);
    EXPECT_TRUE(Constants::allHostagesSaved);
    EXPECT_EQ(r.game.T().Captured().Count("OBjective Hostages Complete"), 1);
    r.game.Seconds(4.0);
    EXPECT_EQ(r.game.CountTagged("ClearMenu"), 1);
    // Both run to the pad, where each leaves with its trigger.
    EXPECT_TRUE(r.game.T().StepUntil([&] { return !a && !b; }, 15.0));
    EXPECT_TRUE(r.game.World().FindObjectsOfType<MoveTrigger>(true).empty());
}

// The H hostages belong to no chain, so both triggers are armed from the start and one spot midway
// sets off both. Reaching zero hostages must still raise the clear menu once, not twice.
TEST(Rescue, TwoHostagesFreedInOneStepClearTheMissionOnceAndLeaveAtTheirGoal) {
    Rescue r(
        "##############\n"
        "#P...........#\n"
        "#............#\n"
        "#...H.H......#\n"
        "#............#\n"
        "#...........G#\n");
    ASSERT_EQ(r.triggers.size(), 2u);
    const glm::vec3 between = (r.HostageOf(0).Position() + r.HostageOf(1).Position()) * 0.5f;
    std::vector<engine::Handle<engine::SceneObject>> hostages = {&r.HostageOf(0).Object(),
                                                                 &r.HostageOf(1).Object()};
    r.StandBy(between);
    EXPECT_TRUE(r.triggers[0]->moved);
    EXPECT_TRUE(r.triggers[1]->moved);
    EXPECT_EQ(Constants::hostagesLeft, 0);
    EXPECT_EQ(Constants::enemiesLeft, 5 - 2 * 102);

    // Both reach the pad in the same frame: each leaves with its trigger and its dot.
    const glm::vec3 goal = r.triggers[0]->movePosition->transform.Position();
    for (auto& h : hostages) h->GetComponent<engine::NavAgent>()->Warp(goal);
    auto* roster = framework::NpcRoster::Find(r.game.World());
    r.game.Frames(2);
    for (auto& h : hostages) EXPECT_FALSE(h) << "removed at its goal";
    EXPECT_TRUE(r.game.World().FindObjectsOfType<MoveTrigger>(true).empty());
    EXPECT_EQ(roster->Count(), 5u) << "only the guards are listed";
    for (auto* marker : r.game.World().FindObjectsOfType<framework::MinimapMarker>())
        EXPECT_NE(marker->kind, framework::MinimapMarker::Kind::Hostage);

    r.game.Seconds(4.0);
    EXPECT_EQ(r.game.CountTagged("ClearMenu"), 1);
    EXPECT_EQ(r.game.CountTagged("FailedMenu"), 0);
}

TEST(Rescue, AHostageKilledOnTheWayFailsTheMissionOnceThoughItWasCounted) {
    Rescue r(
        "##############\n"
        "#P...........#\n"
        "#............#\n"
        "#..K.....K...#\n"
        "#...........G#\n");
    r.StandBy(r.At(0));
    ASSERT_EQ(Constants::hostagesLeft, 1);
    // The freed one and then, before the message is over, the other.
    r.HostageOf(0).NpcVitalsComponent->Damage(1000.0f);
    // The second death comes 1 s after the first. The text is read 3.5 s after the first death and
    // the menus are counted at 11.5 s, which gives a second failure time to show up as a second
    // menu.
    r.game.Seconds(1.0);
    r.HostageOf(1).NpcVitalsComponent->Damage(1000.0f);
    r.game.Seconds(2.5);
    EXPECT_EQ(r.game.Text("DialogPanel"), "A Hostage has been Killed");
    r.game.Seconds(8.0);
    EXPECT_EQ(r.game.CountTagged("FailedMenu"), 1);
    EXPECT_EQ(r.game.CountTagged("ClearMenu"), 0);
    EXPECT_EQ(Constants::hostagesLeft, 1) << "the rescue stays counted";
}

TEST(Rescue, TheHudCountsTheHostagesLeftInARescueMissionOnlyAndInOnePlace) {
    {
        // The block ends the rescue session before the plain mission starts, because the counters
        // are static and two live sessions would share them.
        Rescue r(
            "##############\n"
            "#P...........#\n"
            "#..H.....H..G#\n"
            "#............#\n");
        ASSERT_TRUE(r.game.Shown("HostagesPanel"));
        EXPECT_EQ(r.game.Text("HostagesLeft"), "2");
        EXPECT_EQ(r.game.Text("ObjectiveText"), "ENEMIES LEFT 5");
        r.StandBy(r.At(0));
        EXPECT_EQ(r.game.Text("HostagesLeft"), "1");
        // The rescue completed the enemy objective: what is left is the box's to say.
        EXPECT_FALSE(r.game.Shown("ObjectivePanel"));
    }
    GameSession game;
    game.PlayMission(1);
    EXPECT_FALSE(game.Shown("HostagesPanel"));
}
